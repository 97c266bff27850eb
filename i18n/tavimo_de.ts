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
        <translation>Die Karte hat %1 Rasterebenen namens „%2“, daher kann ein Kriterium sie nicht unterscheiden.</translation>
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
        <translation>Die Ebenen dieser Kriterien sind keine ganzzahligen Rasterebenen der Karte: </translation>
    </message>
    <message>
        <source>The preference matrix holds the group&apos;s judgements: each the weighted geometric mean of those of </source>
        <translation>Die Präferenzmatrix enthält die Urteile der Gruppe: jedes das gewichtete geometrische Mittel derer von </translation>
    </message>
    <message>
        <source>band 1 of %1</source>
        <translation>Band 1 von %1</translation>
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
    <message>
        <source>Sensitivity...</source>
        <translation>Sensitivität...</translation>
    </message>
    <message>
        <source>Sensitivity: </source>
        <translation>Sensitivität: </translation>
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
    <name>frm_ahpSensitivity</name>
    <message>
        <source>AHP - sensitivity</source>
        <translation>AHP - Sensitivität</translation>
    </message>
    <message>
        <source>Weights when each judgement may be one step different</source>
        <translation>Gewichte, wenn jedes Urteil um eine Stufe abweichen kann</translation>
    </message>
    <message>
        <source>1000 samples of the preference matrix, each judgement moved by up to one step along Saaty&apos;s scale.</source>
        <translation>1000 Stichproben der Präferenzmatrix, jedes Urteil um bis zu eine Stufe auf Saatys Skala verschoben.</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>Kriterium</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>5 %</source>
        <translation>5 %</translation>
    </message>
    <message>
        <source>95 %</source>
        <translation>95 %</translation>
    </message>
    <message>
        <source>Rank changes</source>
        <translation>Rangwechsel</translation>
    </message>
    <message>
        <source>Add the uncertainty map beside the result at Ok</source>
        <translation>Bei Ok die Unsicherheitskarte neben dem Ergebnis hinzufügen</translation>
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
    <name>tavimo::app::LayerListModel</name>
    <message>
        <source>
band 1 of %1: the map shows and the analysis reads band 1</source>
        <translation>
Band 1 von %1: Die Karte zeigt und die Analyse liest Band 1</translation>
    </message>
    <message>
        <source>
The data cannot be reached: </source>
        <translation>
Die Daten sind nicht erreichbar: </translation>
    </message>
    <message>
        <source>Another layer of the map is already named &quot;%1&quot;. Layers need names of their own: the AHP command finds each criterion&apos;s layer by its name. Choose another name.</source>
        <translation>Eine andere Ebene der Karte heißt bereits „%1“. Ebenen brauchen eigene Namen: Der AHP-Befehl findet die Ebene jedes Kriteriums über ihren Namen. Wählen Sie einen anderen Namen.</translation>
    </message>
</context>
<context>
    <name>tavimo::app::MainWindow</name>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Not drawn: </source>
        <translation>Nicht gezeichnet: </translation>
    </message>
    <message>
        <source>Rename layer</source>
        <translation>Ebene umbenennen</translation>
    </message>
    <message>
        <source>Add Data...</source>
        <translation>Daten hinzufügen...</translation>
    </message>
    <message>
        <source>Add raster or vector files to the map</source>
        <translation>Raster- oder Vektordateien zur Karte hinzufügen</translation>
    </message>
    <message>
        <source>Open Map Document...</source>
        <translation>Kartendokument öffnen...</translation>
    </message>
    <message>
        <source>Replace the map by the layers of a map document</source>
        <translation>Die Karte durch die Ebenen eines Kartendokuments ersetzen</translation>
    </message>
    <message>
        <source>Save Map Document</source>
        <translation>Kartendokument speichern</translation>
    </message>
    <message>
        <source>Save the layers of the map in the map document</source>
        <translation>Die Ebenen der Karte im Kartendokument speichern</translation>
    </message>
    <message>
        <source>Save Map Document As...</source>
        <translation>Kartendokument speichern unter...</translation>
    </message>
    <message>
        <source>Save the layers of the map in a new map document</source>
        <translation>Die Ebenen der Karte in einem neuen Kartendokument speichern</translation>
    </message>
    <message>
        <source>Export Layer...</source>
        <translation>Ebene exportieren...</translation>
    </message>
    <message>
        <source>Save a copy of the selected raster layer as a GeoTIFF</source>
        <translation>Eine Kopie der gewählten Rasterebene als GeoTIFF speichern</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Das Fenster schließen</translation>
    </message>
    <message>
        <source>Zoom to full extent</source>
        <translation>Auf volle Ausdehnung zoomen</translation>
    </message>
    <message>
        <source>Show every layer of the map</source>
        <translation>Alle Ebenen der Karte zeigen</translation>
    </message>
    <message>
        <source>Remove Layer</source>
        <translation>Ebene entfernen</translation>
    </message>
    <message>
        <source>Take the selected layer out of the map (its data stays on disk)</source>
        <translation>Die gewählte Ebene aus der Karte nehmen (ihre Daten bleiben auf der Festplatte)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Show the versions and the plug-in commands</source>
        <translation>Die Versionen und die Plug-in-Befehle zeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Add Data</source>
        <translation>Daten hinzufügen</translation>
    </message>
    <message>
        <source>Open Map Document</source>
        <translation>Kartendokument öffnen</translation>
    </message>
    <message>
        <source>Save Map Document As</source>
        <translation>Kartendokument speichern unter</translation>
    </message>
    <message>
        <source>Export Layer</source>
        <translation>Ebene exportieren</translation>
    </message>
    <message>
        <source>Select a raster layer in the layer list first.</source>
        <translation>Wählen Sie zuerst eine Rasterebene in der Ebenenliste.</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>%1 nach %2 exportiert</translation>
    </message>
    <message>
        <source>%1 was written to %2</source>
        <translation>%1 wurde nach %2 geschrieben</translation>
    </message>
    <message>
        <source>About tavimo-map</source>
        <translation>Über tavimo-map</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;tavimo-map&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;A small desktop GIS for the AHP command: weight classified criteria rasters with Saaty&apos;s Analytic Hierarchy Process and combine them into one suitability map.&lt;/p&gt;&lt;p&gt;GDAL %2, Qt %3&lt;/p&gt;&lt;p&gt;Plug-in commands: %4&lt;/p&gt;&lt;p&gt;Result maps go to %5&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;tavimo-map&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Ein kleines Desktop-GIS für den AHP-Befehl: klassifizierte Kriterienraster mit Saatys Analytischem Hierarchieprozess gewichten und zu einer Eignungskarte kombinieren.&lt;/p&gt;&lt;p&gt;GDAL %2, Qt %3&lt;/p&gt;&lt;p&gt;Plug-in-Befehle: %4&lt;/p&gt;&lt;p&gt;Ergebniskarten werden nach %5 geschrieben&lt;/p&gt;</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>The map has changed. Save the map document before closing?</source>
        <translation>Die Karte wurde geändert. Das Kartendokument vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>No plug-in commands found (looked in: %1). Give the folder of libtavimo.so with --plugins.</source>
        <translation>Keine Plug-in-Befehle gefunden (gesucht in: %1). Geben Sie den Ordner von libtavimo.so mit --plugins an.</translation>
    </message>
    <message>
        <source>no folder</source>
        <translation>keinem Ordner</translation>
    </message>
    <message>
        <source>Zoom to layer</source>
        <translation>Auf Ebene zoomen</translation>
    </message>
    <message>
        <source>Show the whole of the selected layer</source>
        <translation>Die gewählte Ebene ganz zeigen</translation>
    </message>
    <message>
        <source>Rasters and vectors (%1);;Rasters (%2);;Vectors (%3);;All files (*)</source>
        <translation>Raster und Vektoren (%1);;Raster (%2);;Vektoren (%3);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Map documents (*.tmap);;All files (*)</source>
        <translation>Kartendokumente (*.tmap);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>tavimo::app::MapCrs</name>
    <message>
        <source>The coordinate system of this layer, %1, differs from the map&apos;s, %2: the layer is not reprojected and may lie outside the other layers. Right-click it and choose Zoom to layer to see it.</source>
        <translation>Das Koordinatensystem dieser Ebene, %1, weicht von dem der Karte ab, %2: Die Ebene wird nicht umprojiziert und kann außerhalb der anderen Ebenen liegen. Klicken Sie sie mit der rechten Maustaste an und wählen Sie Auf Ebene zoomen, um sie zu sehen.</translation>
    </message>
    <message>
        <source>Not in the map&apos;s coordinate system, %1, and not reprojected: %2. Right-click a layer and choose Zoom to layer to see it.</source>
        <translation>Nicht im Koordinatensystem der Karte, %1, und nicht umprojiziert: %2. Klicken Sie eine Ebene mit der rechten Maustaste an und wählen Sie Auf Ebene zoomen, um sie zu sehen.</translation>
    </message>
</context>
<context>
    <name>tavimo::app::PluginCommands</name>
    <message>
        <source>The plug-in folder %1 does not exist.</source>
        <translation>Der Plug-in-Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The command failed without saying why.</source>
        <translation>Der Befehl ist ohne Angabe von Gründen fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>tavimo::app::ProgressDialogMonitor</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tavimo::cli</name>
    <message>
        <source>Usage: tavimo &lt;subcommand&gt; [options] [arguments]

Weights criteria with Saaty&apos;s Analytic Hierarchy Process (AHP).

Subcommands:
</source>
        <translation>Aufruf: tavimo &lt;Unterbefehl&gt; [Optionen] [Argumente]

Gewichtet Kriterien mit Saatys Analytischem Hierarchieprozess (AHP).

Unterbefehle:
</translation>
    </message>
    <message>
        <source>
Run &apos;tavimo &lt;subcommand&gt; --help&apos; for what a subcommand takes and prints.
Options: -h, --help (this text), --version.
</source>
        <translation>
&apos;tavimo &lt;Unterbefehl&gt; --help&apos; sagt, was ein Unterbefehl erwartet und ausgibt.
Optionen: -h, --help (dieser Text), --version.
</translation>
    </message>
    <message>
        <source>tavimo: unknown subcommand &apos;%1&apos;; run &apos;tavimo --help&apos; for the list of subcommands</source>
        <translation>tavimo: unbekannter Unterbefehl &apos;%1&apos;; &apos;tavimo --help&apos; listet die Unterbefehle auf</translation>
    </message>
    <message>
        <source>AHP weights, eigenvalues and consistency ratio of a preference matrix file</source>
        <translation>AHP-Gewichte, Eigenwerte und Konsistenzverhältnis einer Präferenzmatrix-Datei</translation>
    </message>
    <message>
        <source>raster calculator: a map algebra expression over rasters on one grid, into a GeoTIFF</source>
        <translation>Rasterrechner: ein Kartenalgebra-Ausdruck über Raster auf einem Gitter, in ein GeoTIFF</translation>
    </message>
    <message>
        <source>a whole analysis from one analysis file: weights, result raster, report, quicklook</source>
        <translation>eine ganze Analyse aus einer Analysedatei: Gewichte, Ergebnisraster, Bericht, Vorschaubild</translation>
    </message>
    <message>
        <source>(see &apos;tavimo %1 --help&apos;)</source>
        <translation>(siehe &apos;tavimo %1 --help&apos;)</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Aufruf: </translation>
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
        <translation>Führt eine ganze AHP-Analyse aus einer Analysedatei aus, wie `tavimo run` es tut: die Gewichte der Kriterien aus den paarweisen Urteilen, dann die gewichtete Summe der Kriterienraster, mit dem Bericht und dem Vorschaubild, wenn die Datei sie verlangt. Die Ausgaben gehen dorthin, wo die &quot;output&quot;-Felder der Datei es sagen (Pfade relativ zum Ordner der Datei).

Alles wird geprüft, bevor eine Zelle gelesen wird. Bereits vorhandene Ausgaben werden abgelehnt, außer &quot;Replace existing outputs&quot; ist angekreuzt; ein fehlgeschlagener oder abgebrochener Lauf hinterlässt nichts.</translation>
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
        <translation>Kombiniert 2 bis 20 Kriterienraster zu einer Ergebniskarte: die Summe der Kriterien, gewichtet mit ihren AHP-Gewichten, berechnet aus paarweisen Urteilen, wie der AHP-Assistent sie berechnet.

Die Kriterien sind ganzzahlige (klassifizierte) Raster auf einem Gitter (Größe, Zellgröße, Ursprung und Raumbezug): Nichts wird neu abgetastet. Ihre Bezeichnungen sind die Ebenennamen, sofern nicht durch Kommas getrennt in der Reihenfolge der Ebenen angegeben.

Geben Sie die Urteile auf eine von drei Arten an: als Tabelle, ein Paar je Zeile (Zeilenkriterium, Spaltenkriterium, wie viel wichtiger die Zeile ist: 1 bis 9, ein Kehrwert wie 0.2 oder ein Bruch wie 1/3); als Präferenzmatrix-Datei, ihre Zeilen in der Reihenfolge der Kriterien; oder als Analysedatei, wie `tavimo run` sie liest, deren Bezeichnungen und Urteile für die angegebenen Ebenen verwendet werden (eine je Kriterium, in der Reihenfolge der Datei).

Das Ergebnis ist ein Float32-GeoTIFF, ohne Daten überall dort, wo ein Kriterium keine Daten hat. Der optionale Bericht ist der Bericht des Assistenten für dieselben Kriterien, seine Zahlen mit &quot;.&quot; geschrieben.

Erweitert: GDAL-Erstellungsoptionen über den komprimierten Voreinstellungen (etwa COMPRESS=ZSTD), ein cloud-optimiertes GeoTIFF und ob interne Übersichten erstellt werden.</translation>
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
        <translation>Berechnet die Gewichte von Kriterien aus paarweisen Urteilen mit Saatys Analytischem Hierarchieprozess: den Eigenvektor zum größten Eigenwert (λmax) der Präferenzmatrix, auf die Summe 1 normiert, und das Konsistenzverhältnis CR. Ist CR größer als 0.1, empfiehlt es sich, die Urteile zu überarbeiten.

Geben Sie die Urteile entweder als Tabelle an, ein Paar je Zeile (Zeilenkriterium, Spaltenkriterium und wie viel wichtiger das Zeilenkriterium ist: 1 bis 9, ein Kehrwert wie 0.2 oder ein Bruch wie 1/3; ergänzt, wie das Raster des Assistenten sich füllt, die Spiegelzelle erhält den Kehrwert), oder als Präferenzmatrix-Datei, wie `tavimo weights` sie liest (eine Zeile je Zeile, so verwendet wie geschrieben), oder als Kriterien und Urteile einer Analysedatei, wie `tavimo run` sie liest.

Die Gewichte kommen als Tabelle mit einer Zeile je Kriterium heraus, λmax und CR als Zahlen.</translation>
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
