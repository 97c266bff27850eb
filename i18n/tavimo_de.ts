<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>SettingsDialog</name>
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
<context>
    <name>TavimoPlugin</name>
    <message>
        <source>tavimo settings...</source>
        <translation>tavimo-Einstellungen...</translation>
    </message>
</context>
<context>
    <name>frm_ahpCritDef</name>
    <message>
        <source>Group: %1</source>
        <translation>Gruppe: %1</translation>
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
</context>
</TS>
