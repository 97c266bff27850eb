<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>frm_aboutExt</name>
    <message>
        <source>AHP functionality for </source>
        <translation>AHP-Funktionalität für </translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>according to Saaty&apos;s Analytic Hierarchy Process (AHP)</source>
        <translation>nach Saatys Analytischem Hierarchieprozess (AHP)</translation>
    </message>
    <message>
        <source>tavimo developers, 2026</source>
        <translation>tavimo-Entwickler, 2026</translation>
    </message>
    <message>
        <source>Contact: see the README of the tavimo project</source>
        <translation>Kontakt: siehe README des tavimo-Projekts</translation>
    </message>
    <message>
        <source>For non-commercial use only!</source>
        <translation>Nur für nichtkommerzielle Nutzung!</translation>
    </message>
    <message>
        <source>Disclaimer:</source>
        <translation>Haftungsausschluss:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frm_ahpConsistency</name>
    <message>
        <source>AHP - consistency</source>
        <translation>AHP - Konsistenz</translation>
    </message>
    <message>
        <source>Changes of one judgement that lower CR most</source>
        <translation>Änderungen eines Urteils, die CR am stärksten senken</translation>
    </message>
    <message>
        <source>Choose a change and press Apply: it is written into the preference matrix, and the weights are computed again.</source>
        <translation>Wählen Sie eine Änderung und drücken Sie Übernehmen: Sie wird in die Präferenzmatrix geschrieben, und die Gewichte werden neu berechnet.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>frm_ahpCritDef</name>
    <message>
        <source>Group: %1</source>
        <translation>Gruppe: %1</translation>
    </message>
    <message>
        <source>no spatial reference</source>
        <translation>kein Raumbezug</translation>
    </message>
    <message>
        <source>Add RasterTypeLayer to ListBox:</source>
        <translation>Rasterlayer zur Liste hinzufügen:</translation>
    </message>
    <message>
        <source>It is in %1, the first raster in %2.</source>
        <translation>Es liegt in %1, das erste Raster in %2.</translation>
    </message>
    <message>
        <source>It is %1 × %2 cells, the first raster %3 × %4 cells.</source>
        <translation>Es hat %1 × %2 Zellen, das erste Raster %3 × %4 Zellen.</translation>
    </message>
    <message>
        <source>Its cells are %1, the first raster&apos;s %2.</source>
        <translation>Seine Zellen sind %1, die des ersten Rasters %2.</translation>
    </message>
    <message>
        <source>Its lower left corner is at (%1, %2), the first raster&apos;s at (%3, %4): %5 cells apart.</source>
        <translation>Seine linke untere Ecke liegt bei (%1, %2), die des ersten Rasters bei (%3, %4): %5 Zellen auseinander.</translation>
    </message>
    <message>
        <source>The rasterinformation of the chosen raster is different</source>
        <translation>Die Rasterinformation des gewählten Rasters unterscheidet sich</translation>
    </message>
    <message>
        <source>from the first raster and cannot be added to the list!</source>
        <translation>vom ersten Raster und kann nicht zur Liste hinzugefügt werden!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>AHP - specify criteria - step 1 of 2</source>
        <translation>AHP - Kriterien festlegen - Schritt 1 von 2</translation>
    </message>
    <message>
        <source>Select criteria raster layers</source>
        <translation>Kriterien-Rasterlayer auswählen</translation>
    </message>
    <message>
        <source>Please select and the add raster layers to the list of rasters on the right hand side. All rasters must be integer rasters.</source>
        <translation>Bitte wählen Sie Rasterlayer aus und fügen Sie sie der Liste der Raster auf der rechten Seite hinzu. Alle Raster müssen Ganzzahlraster sein.</translation>
    </message>
    <message>
        <source>Classified raster layers:</source>
        <translation>Klassifizierte Rasterlayer:</translation>
    </message>
    <message>
        <source>(must be integer)</source>
        <translation>(ganzzahlig)</translation>
    </message>
    <message>
        <source>descriptor</source>
        <translation>Bezeichner</translation>
    </message>
    <message>
        <source>layername</source>
        <translation>Layername</translation>
    </message>
    <message>
        <source>No valid rasters available in your map document!</source>
        <translation>Keine gültigen Raster im Kartendokument vorhanden!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Add criterion to list: </source>
        <translation>Kriterium zur Liste hinzufügen: </translation>
    </message>
    <message>
        <source>Maximum number of criteria is </source>
        <translation>Die höchste Anzahl der Kriterien ist </translation>
    </message>
    <message>
        <source>The map has %1 raster layers named &quot;%2&quot;, so a criterion cannot tell them apart.<byte value="xd"/>Rename the layers so that each has a name of its own, then add the criterion again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify more than one raster map!</source>
        <translation>Bitte geben Sie mehr als eine Rasterkarte an!</translation>
    </message>
    <message>
        <source>Open analysis...</source>
        <translation>Analyse öffnen...</translation>
    </message>
    <message>
        <source>Open analysis</source>
        <translation>Analyse öffnen</translation>
    </message>
    <message>
        <source>Analysis file (*.json)|*.json</source>
        <translation>Analysedatei (*.json)|*.json</translation>
    </message>
    <message>
        <source>The layers of these criteria are not integer raster layers of the map: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preference matrix holds the group&apos;s judgements: each the weighted geometric mean of those of </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frm_ahpCritWeights</name>
    <message>
        <source>AHP - calculate weights - step 2 of 2</source>
        <translation>AHP - Gewichte berechnen - Schritt 2 von 2</translation>
    </message>
    <message>
        <source>Set preference matrix</source>
        <translation>Präferenzmatrix festlegen</translation>
    </message>
    <message>
        <source>Pref. table</source>
        <translation>Präf.-Tabelle</translation>
    </message>
    <message>
        <source>Compute</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>AHP results</source>
        <translation>AHP-Ergebnisse</translation>
    </message>
    <message>
        <source>Weights:</source>
        <translation>Gewichte:</translation>
    </message>
    <message>
        <source>CR: n. def.</source>
        <translation>CR: n. def.</translation>
    </message>
    <message>
        <source>Details...</source>
        <translation>Details...</translation>
    </message>
    <message>
        <source>Consistency...</source>
        <translation>Konsistenz...</translation>
    </message>
    <message>
        <source>Create report file</source>
        <translation>Berichtsdatei erstellen</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Save analysis...</source>
        <translation>Analyse speichern...</translation>
    </message>
    <message>
        <source>&lt; Previous</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Discard the preference values?</source>
        <translation>Die Präferenzwerte verwerfen?</translation>
    </message>
    <message>
        <source>set preference value</source>
        <translation>Präferenzwert setzen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Datei speichern unter</translation>
    </message>
    <message>
        <source>Text-file (*.txt)|*.txt</source>
        <translation>Textdatei (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Please calculate the criteria weights first!</source>
        <translation>Bitte berechnen Sie zuerst die Kriteriengewichte!</translation>
    </message>
    <message>
        <source>The result map was cancelled: nothing was added to the map.</source>
        <translation>Die Ergebniskarte wurde abgebrochen: Der Karte wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Calculate result map: </source>
        <translation>Ergebniskarte berechnen: </translation>
    </message>
    <message>
        <source>Save analysis as</source>
        <translation>Analyse speichern unter</translation>
    </message>
    <message>
        <source>Analysis file (*.json)|*.json</source>
        <translation>Analysedatei (*.json)|*.json</translation>
    </message>
    <message>
        <source>Save analysis: </source>
        <translation>Analyse speichern: </translation>
    </message>
    <message>
        <source>Reclassified layer list is not complete!</source>
        <translation>Die Liste der reklassifizierten Layer ist nicht vollständig!</translation>
    </message>
    <message>
        <source>AddRastersMapAlgb: </source>
        <translation>AddRastersMapAlgb: </translation>
    </message>
</context>
<context>
    <name>frm_ahpResults</name>
    <message>
        <source>AHP results</source>
        <translation>AHP-Ergebnisse</translation>
    </message>
    <message>
        <source>Results of eigenvalue computations</source>
        <translation>Ergebnisse der Eigenwertberechnungen</translation>
    </message>
    <message>
        <source>[Eigenvector of largest Eigenvalue]</source>
        <translation>[Eigenvektor des größten Eigenwerts]</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>frm_prefDescriptors</name>
    <message>
        <source>SAATY&apos;s preference values</source>
        <translation>SAATYs Präferenzwerte</translation>
    </message>
    <message>
        <source>Preference descriptors</source>
        <translation>Präferenzbeschreibungen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Descriptor</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>tavimo</name>
    <message>
        <source>An unexpected failure ended the action.</source>
        <translation>Ein unerwarteter Fehler hat die Aktion beendet.</translation>
    </message>
</context>
<context>
    <name>tavimo::processing</name>
    <message>
        <source>Cancelled. Nothing was written.</source>
        <translation>Abgebrochen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The table of judgements has %1 cells; it needs three per row: row criterion, column criterion, value</source>
        <translation>Die Tabelle der Urteile hat %1 Zellen; sie braucht drei je Zeile: Zeilenkriterium, Spaltenkriterium, Wert</translation>
    </message>
    <message>
        <source>Row criterion</source>
        <translation>Zeilenkriterium</translation>
    </message>
    <message>
        <source>Column criterion</source>
        <translation>Spaltenkriterium</translation>
    </message>
    <message>
        <source>Value (row over column)</source>
        <translation>Wert (Zeile gegenüber Spalte)</translation>
    </message>
    <message>
        <source>No judgements were given: fill in the table of judgements, or give a preference matrix file or an analysis file</source>
        <translation>Es wurden keine Urteile angegeben: Füllen Sie die Tabelle der Urteile aus oder geben Sie eine Präferenzmatrix-Datei oder eine Analysedatei an</translation>
    </message>
    <message>
        <source>Judgements were given in more than one way: keep only one of the table of judgements, the preference matrix file and the analysis file</source>
        <translation>Urteile wurden auf mehr als eine Weise angegeben: Behalten Sie nur eines von Tabelle der Urteile, Präferenzmatrix-Datei und Analysedatei</translation>
    </message>
    <message>
        <source>Run analysis file</source>
        <translation>Analysedatei ausführen</translation>
    </message>
    <message>
        <source>ahp,analysis,json,batch,weighted sum,suitability</source>
        <translation>ahp,analyse,json,stapel,gewichtete summe,eignung</translation>
    </message>
    <message>
        <source>Runs a whole AHP analysis from one analysis file, as `tavimo run` does: the criteria weights from the pairwise judgements, then the weighted sum of the criteria rasters, with the report and the quicklook picture if the file asks for them. The outputs go where the file&apos;s &quot;output&quot; fields say (paths relative to the file&apos;s folder).

Everything is checked before a cell is read. Outputs that exist already are refused unless &quot;Replace existing outputs&quot; is ticked; a failed or cancelled run leaves nothing behind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analysis file</source>
        <translation>Analysedatei</translation>
    </message>
    <message>
        <source>Replace existing outputs</source>
        <translation>Vorhandene Ausgaben ersetzen</translation>
    </message>
    <message>
        <source>Read rasters over the network</source>
        <translation>Raster über das Netzwerk lesen</translation>
    </message>
    <message>
        <source>AHP result</source>
        <translation>AHP-Ergebnis</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Quicklook</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>λmax</source>
        <translation>λmax</translation>
    </message>
    <message>
        <source>Consistency ratio CR</source>
        <translation>Konsistenzverhältnis CR</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Judgements</source>
        <translation>Urteile</translation>
    </message>
    <message>
        <source>Preference matrix file</source>
        <translation>Präferenzmatrix-Datei</translation>
    </message>
    <message>
        <source>Text files (*.txt *.csv);;All files (*)</source>
        <translation>Textdateien (*.txt *.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>tavimo: AHP criteria weighting and weighted overlay</source>
        <translation>tavimo: AHP-Kriteriengewichtung und gewichtete Überlagerung</translation>
    </message>
    <message>
        <source>The criterion layer &quot;%1&quot; is not a raster file GDAL reads; save it as a GeoTIFF and use that</source>
        <translation>Der Kriterienlayer &quot;%1&quot; ist keine Rasterdatei, die GDAL liest; speichern Sie ihn als GeoTIFF und verwenden Sie diese</translation>
    </message>
    <message>
        <source>AHP weighted overlay</source>
        <translation>AHP gewichtete Überlagerung</translation>
    </message>
    <message>
        <source>ahp,analytic hierarchy process,saaty,weighted sum,overlay,suitability,mcda,raster</source>
        <translation>ahp,analytischer hierarchieprozess,saaty,gewichtete summe,überlagerung,eignung,mcda,raster</translation>
    </message>
    <message>
        <source>Combines 2 to 20 criteria rasters into one result map: the sum of the criteria weighted by their AHP weights, computed from pairwise judgements as the AHP wizard computes them.

The criteria are integer (classified) rasters on one grid (size, cell size, origin and spatial reference): nothing is resampled. Their descriptors are the layer names unless given, separated by commas, in the layers&apos; order.

Give the judgements in one of three ways: a table, one pair per row (row criterion, column criterion, how many times more important the row is: 1 to 9, a reciprocal such as 0.2 or a fraction such as 1/3); a preference matrix file, its rows in the criteria&apos;s order; or an analysis file as `tavimo run` reads it, whose descriptors and judgements are used over the layers given (one per criterion, in the file&apos;s order).

The result is a Float32 GeoTIFF, no-data wherever a criterion is no-data. The optional report is the wizard&apos;s report for the same criteria, its numbers written with &quot;.&quot;.

Advanced: GDAL creation options over the compressed defaults (such as COMPRESS=ZSTD), a cloud-optimised GeoTIFF, and whether internal overviews are built.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Criteria rasters</source>
        <translation>Kriterienraster</translation>
    </message>
    <message>
        <source>Descriptors (separated by commas)</source>
        <translation>Bezeichner (durch Kommas getrennt)</translation>
    </message>
    <message>
        <source>Creation options</source>
        <translation>Erstellungsoptionen</translation>
    </message>
    <message>
        <source>Cloud-optimised GeoTIFF</source>
        <translation>Cloud-optimiertes GeoTIFF</translation>
    </message>
    <message>
        <source>Build internal overviews</source>
        <translation>Interne Übersichten erstellen</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>AHP weights</source>
        <translation>AHP-Gewichte</translation>
    </message>
    <message>
        <source>ahp,analytic hierarchy process,saaty,pairwise,weights,consistency,criteria,mcda</source>
        <translation>ahp,analytischer hierarchieprozess,saaty,paarweise,gewichte,konsistenz,kriterien,mcda</translation>
    </message>
    <message>
        <source>Computes the weights of criteria from pairwise judgements with Saaty&apos;s Analytic Hierarchy Process: the eigenvector of the preference matrix&apos;s largest eigenvalue (λmax), normalised to sum 1, and the consistency ratio CR. Revising the judgements is recommended when CR is above 0.1.

Give the judgements either as a table, one pair per row (row criterion, column criterion, and how many times more important the row criterion is: 1 to 9, a reciprocal such as 0.2, or a fraction such as 1/3; filled in as the wizard&apos;s grid fills in, the mirror cell getting the reciprocal), or as a preference matrix file as `tavimo weights` reads it (one row per line, used as written), or as the criteria and judgements of an analysis file as `tavimo run` reads it.

The weights come out as a table with one row per criterion, and λmax and CR as numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weights</source>
        <translation>Gewichte</translation>
    </message>
</context>
<context>
    <name>tavimo::qgis</name>
    <message>
        <source>%1 was added to the map; its file is %2</source>
        <translation>%1 wurde der Karte hinzugefügt; die Datei ist %2</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>%1 was added to the map; its file is &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</source>
        <translation>%1 wurde der Karte hinzugefügt; die Datei ist &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</translation>
    </message>
    <message>
        <source>AHP result</source>
        <translation>AHP-Ergebnis</translation>
    </message>
    <message>
        <source>tavimo settings...</source>
        <translation>tavimo-Einstellungen...</translation>
    </message>
    <message>
        <source>tavimo settings</source>
        <translation>tavimo-Einstellungen</translation>
    </message>
    <message>
        <source>Folder for the AHP wizard&apos;s result maps. Leave it empty to keep them beside the saved project (in tavimo_results), or in your own result folder while the project is not saved.</source>
        <translation>Ordner für die Ergebniskarten des AHP-Assistenten. Leer lassen, um sie neben dem gespeicherten Projekt abzulegen (in tavimo_results) bzw. im eigenen Ergebnisordner, solange das Projekt nicht gespeichert ist.</translation>
    </message>
    <message>
        <source>beside the saved project</source>
        <translation>neben dem gespeicherten Projekt</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Folder for result maps</source>
        <translation>Ordner für Ergebniskarten</translation>
    </message>
</context>
</TS>
