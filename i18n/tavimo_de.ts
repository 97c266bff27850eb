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
    <message>
        <source>AHP functionality</source>
        <translation>AHP-Funktionalität</translation>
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
    <message>
        <source>Apply all</source>
        <translation>Alle anwenden</translation>
    </message>
    <message>
        <source>These changes together reach CR 0.1 or below, in this order:</source>
        <translation>Diese Änderungen erreichen zusammen CR 0,1 oder weniger, in dieser Reihenfolge:</translation>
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
        <source>band 1 of %1</source>
        <translation>Band 1 von %1</translation>
    </message>
    <message>
        <source>an unnamed spatial reference</source>
        <translation>ein unbenanntes Koordinatensystem</translation>
    </message>
    <message>
        <source>The layers of these criteria are not integer raster layers of the map: %1.<byte value="xd"/>Add their rasters to the map, then open the analysis again.</source>
        <translation>Die Ebenen dieser Kriterien sind keine ganzzahligen Rasterebenen der Karte: %1.<byte value="xd"/>Fügen Sie ihre Raster der Karte hinzu und öffnen Sie die Analyse dann erneut.</translation>
    </message>
    <message>
        <source>The preference matrix holds the group&apos;s judgements: each the weighted geometric mean of those of %1.</source>
        <translation>Die Präferenzmatrix enthält die Urteile der Gruppe: jedes das gewichtete geometrische Mittel derer von %1.</translation>
    </message>
    <message>
        <source>Another criterion is already named &quot;%1&quot;, and step 2 could not tell the two apart.<byte value="xd"/>Please give this criterion a name of its own.</source>
        <translation>Ein anderes Kriterium heißt bereits &quot;%1&quot;, und Schritt 2 könnte die beiden nicht unterscheiden.<byte value="xd"/>Bitte geben Sie diesem Kriterium einen eigenen Namen.</translation>
    </message>
    <message>
        <source>Two criteria are named &quot;%1&quot;, and step 2 could not tell them apart.<byte value="xd"/>Please select one, press F2 and give it a name of its own.</source>
        <translation>Zwei Kriterien heißen &quot;%1&quot;, und Schritt 2 könnte sie nicht unterscheiden.<byte value="xd"/>Bitte wählen Sie eines aus, drücken Sie F2 und geben Sie ihm einen eigenen Namen.</translation>
    </message>
    <message>
        <source>These criteria are made from raw sources, and no layer of the map was prepared from them as the analysis file says: %1.<byte value="xd"/>Prepare them in the map, then open the analysis again.</source>
        <translation>Diese Kriterien werden aus Rohdaten gebildet, und keine Ebene der Karte wurde so daraus vorbereitet, wie es die Analysedatei sagt: %1.<byte value="xd"/>Bereiten Sie sie in der Karte vor und öffnen Sie die Analyse dann erneut.</translation>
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
    <message>
        <source>CR is above 0.1: Consistency... shows which judgements to revise, and by how much.</source>
        <translation>CR liegt über 0,1: Konsistenz... zeigt, welche Urteile zu überarbeiten sind und um wie viel.</translation>
    </message>
    <message>
        <source>Failed in Creating duplicated layer name:</source>
        <translation>Fehler beim Erzeugen eines doppelten Ebenennamens:</translation>
    </message>
    <message>
        <source>The criteria changed: %1 judgements kept with their criteria, %2 dropped with removed or renamed criteria, %3 to be entered in the empty cells.</source>
        <translation>Die Kriterien haben sich geändert: %1 Urteile mit ihren Kriterien behalten, %2 mit entfernten oder umbenannten Kriterien verworfen, %3 in den leeren Zellen einzugeben.</translation>
    </message>
    <message>
        <source>The judgements changed since the group&apos;s analysis was opened: the file holds them as one set of judgements, without the people.</source>
        <translation>Die Urteile haben sich seit dem Öffnen der Gruppenanalyse geändert: Die Datei enthält sie als einen Satz von Urteilen, ohne die Personen.</translation>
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
    <name>tavimo::analysis</name>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>the analysis must be a JSON object with the fields %1</source>
        <translation>die Analyse muss ein JSON-Objekt mit den Feldern %1 sein</translation>
    </message>
    <message>
        <source>missing field %1</source>
        <translation>Feld %1 fehlt</translation>
    </message>
    <message>
        <source>unknown field %1; the fields here are %2</source>
        <translation>unbekanntes Feld %1; die Felder hier sind %2</translation>
    </message>
    <message>
        <source>field %1 must be an object with %2</source>
        <translation>Feld %1 muss ein Objekt mit %2 sein</translation>
    </message>
    <message>
        <source>field %1 must be a list of %2</source>
        <translation>Feld %1 muss eine Liste von %2 sein</translation>
    </message>
    <message>
        <source>field %1 must be a text (%2)</source>
        <translation>Feld %1 muss ein Text sein (%2)</translation>
    </message>
    <message>
        <source>field %1 is empty; give %2</source>
        <translation>Feld %1 ist leer; geben Sie %2 an</translation>
    </message>
    <message>
        <source>field %1 is %2; an output is a file in a folder, not a GDAL virtual path or a URL</source>
        <translation>Feld %1 ist %2; eine Ausgabe ist eine Datei in einem Ordner, kein virtueller GDAL-Pfad und keine URL</translation>
    </message>
    <message>
        <source>objects with &quot;descriptor&quot; and &quot;raster&quot;</source>
        <translation>Objekten mit &quot;descriptor&quot; und &quot;raster&quot;</translation>
    </message>
    <message>
        <source>&quot;criteria&quot; lists %1 criterion; an analysis needs %2 to %3</source>
        <translation>&quot;criteria&quot; nennt %1 Kriterium; eine Analyse braucht %2 bis %3</translation>
    </message>
    <message>
        <source>&quot;criteria&quot; lists %1 criteria; an analysis needs %2 to %3</source>
        <translation>&quot;criteria&quot; nennt %1 Kriterien; eine Analyse braucht %2 bis %3</translation>
    </message>
    <message>
        <source>&quot;descriptor&quot; and &quot;raster&quot;</source>
        <translation>&quot;descriptor&quot; und &quot;raster&quot;</translation>
    </message>
    <message>
        <source>the criterion&apos;s name</source>
        <translation>den Namen des Kriteriums</translation>
    </message>
    <message>
        <source>field %1 holds a tab or a line break; the report cannot hold it, rename the criterion</source>
        <translation>Feld %1 enthält einen Tabulator oder Zeilenumbruch; der Bericht kann ihn nicht aufnehmen, benennen Sie das Kriterium um</translation>
    </message>
    <message>
        <source>%1 and %2 have the same descriptor %3; give each criterion its own</source>
        <translation>%1 und %2 haben denselben Bezeichner %3; geben Sie jedem Kriterium einen eigenen</translation>
    </message>
    <message>
        <source>the path of the criterion&apos;s raster</source>
        <translation>den Pfad des Rasters des Kriteriums</translation>
    </message>
    <message>
        <source>%1: %2 is not a positive number; a judgement is a value of the 1 to 9 scale, its reciprocal, or a fraction such as &quot;1/3&quot;</source>
        <translation>%1: %2 ist keine positive Zahl; ein Urteil ist ein Wert der Skala 1 bis 9, sein Kehrwert oder ein Bruch wie &quot;1/3&quot;</translation>
    </message>
    <message>
        <source>a criterion&apos;s descriptor</source>
        <translation>den Bezeichner eines Kriteriums</translation>
    </message>
    <message>
        <source>%1: %2 is not the descriptor of any criterion</source>
        <translation>%1: %2 ist nicht der Bezeichner eines Kriteriums</translation>
    </message>
    <message>
        <source>field &quot;version&quot; must be a whole number from 1, the version of the analysis file</source>
        <translation>Feld &quot;version&quot; muss eine ganze Zahl ab 1 sein, die Version der Analysedatei</translation>
    </message>
    <message>
        <source>the analysis file has version %1, newer than this program reads (up to %2); use a newer tavimo</source>
        <translation>die Analysedatei hat die Version %1, neuer als dieses Programm liest (bis %2); verwenden Sie ein neueres tavimo</translation>
    </message>
    <message>
        <source>either &quot;pairs&quot;, &quot;matrix&quot; or &quot;group&quot;</source>
        <translation>entweder &quot;pairs&quot;, &quot;matrix&quot; oder &quot;group&quot;</translation>
    </message>
    <message>
        <source>&quot;judgements&quot; holds &quot;group&quot; beside &quot;pairs&quot; or &quot;matrix&quot;; give every person&apos;s judgements inside &quot;group&quot;</source>
        <translation>&quot;judgements&quot; enthält &quot;group&quot; neben &quot;pairs&quot; oder &quot;matrix&quot;; geben Sie die Urteile jeder Person innerhalb von &quot;group&quot; an</translation>
    </message>
    <message>
        <source>%1 holds both &quot;pairs&quot; and &quot;matrix&quot;; keep one of them</source>
        <translation>%1 enthält sowohl &quot;pairs&quot; als auch &quot;matrix&quot;; behalten Sie eines davon</translation>
    </message>
    <message>
        <source>missing field %1 (or %2)</source>
        <translation>Feld %1 (oder %2) fehlt</translation>
    </message>
    <message>
        <source>people, each an object with &quot;name&quot;, optionally &quot;weight&quot;, and &quot;pairs&quot; or &quot;matrix&quot;</source>
        <translation>Personen, jede ein Objekt mit &quot;name&quot;, wahlweise &quot;weight&quot;, und &quot;pairs&quot; oder &quot;matrix&quot;</translation>
    </message>
    <message>
        <source>&quot;judgements.group&quot; is empty; give one or more %1</source>
        <translation>&quot;judgements.group&quot; ist leer; geben Sie eine oder mehrere %1 an</translation>
    </message>
    <message>
        <source>&quot;name&quot;, optionally &quot;weight&quot;, and &quot;pairs&quot; or &quot;matrix&quot;</source>
        <translation>&quot;name&quot;, wahlweise &quot;weight&quot;, und &quot;pairs&quot; oder &quot;matrix&quot;</translation>
    </message>
    <message>
        <source>the person&apos;s name, as the report shows it</source>
        <translation>den Namen der Person, wie der Bericht ihn zeigt</translation>
    </message>
    <message>
        <source>field %1 holds a tab or a line break; the report cannot hold it, rename the person</source>
        <translation>Feld %1 enthält einen Tabulator oder Zeilenumbruch; der Bericht kann ihn nicht aufnehmen, benennen Sie die Person um</translation>
    </message>
    <message>
        <source>%1 and %2 have the same name %3; give each person their own</source>
        <translation>%1 und %2 haben denselben Namen %3; geben Sie jeder Person einen eigenen</translation>
    </message>
    <message>
        <source>%1: %2 is not a positive number; a person&apos;s weight says how much their judgements count</source>
        <translation>%1: %2 ist keine positive Zahl; das Gewicht einer Person sagt, wie viel ihre Urteile zählen</translation>
    </message>
    <message>
        <source>objects with &quot;row&quot;, &quot;col&quot; and &quot;value&quot;</source>
        <translation>Objekten mit &quot;row&quot;, &quot;col&quot; und &quot;value&quot;</translation>
    </message>
    <message>
        <source>&quot;row&quot;, &quot;col&quot; and &quot;value&quot;</source>
        <translation>&quot;row&quot;, &quot;col&quot; und &quot;value&quot;</translation>
    </message>
    <message>
        <source>%1 judges %2 against itself; a criterion always weighs 1 against itself, judge two different criteria</source>
        <translation>%1 beurteilt %2 gegen sich selbst; ein Kriterium wiegt gegen sich selbst immer 1, beurteilen Sie zwei verschiedene Kriterien</translation>
    </message>
    <message>
        <source>%1 and %2 both judge the pair (%3, %4); keep one of them</source>
        <translation>%1 und %2 beurteilen beide das Paar (%3, %4); behalten Sie eines davon</translation>
    </message>
    <message>
        <source>%1 rows, one per criterion</source>
        <translation>%1 Zeilen, eine je Kriterium</translation>
    </message>
    <message>
        <source>%1 has %2 rows; it needs %3</source>
        <translation>%1 hat %2 Zeilen; es braucht %3</translation>
    </message>
    <message>
        <source>%1 values, one per criterion</source>
        <translation>%1 Werten, einem je Kriterium</translation>
    </message>
    <message>
        <source>%1 has %2 values; it needs %3, one per criterion</source>
        <translation>%1 hat %2 Werte; es braucht %3, einen je Kriterium</translation>
    </message>
    <message>
        <source>%1 is %2; a criterion compared with itself is always 1</source>
        <translation>%1 ist %2; ein Kriterium im Vergleich mit sich selbst ist immer 1</translation>
    </message>
    <message>
        <source>%1: %2 is off Saaty&apos;s scale; a judgement lies from 1/9 to 9 (write a reciprocal such as &quot;1/9&quot; or 0.11)</source>
        <translation>%1: %2 liegt außerhalb von Saatys Skala; ein Urteil liegt zwischen 1/9 und 9 (schreiben Sie einen Kehrwert wie &quot;1/9&quot; oder 0.11)</translation>
    </message>
    <message>
        <source>&quot;raster&quot; and optionally &quot;report&quot;, &quot;quicklook&quot;, &quot;options&quot;, &quot;cog&quot; and &quot;overviews&quot;</source>
        <translation>&quot;raster&quot; und wahlweise &quot;report&quot;, &quot;quicklook&quot;, &quot;options&quot;, &quot;cog&quot; und &quot;overviews&quot;</translation>
    </message>
    <message>
        <source>the path of the result GeoTIFF</source>
        <translation>den Pfad des Ergebnis-GeoTIFFs</translation>
    </message>
    <message>
        <source>field %1: %2</source>
        <translation>Feld %1: %2</translation>
    </message>
    <message>
        <source>the path of the report</source>
        <translation>den Pfad des Berichts</translation>
    </message>
    <message>
        <source>the path of the quicklook PNG</source>
        <translation>den Pfad des Vorschaubilds (PNG)</translation>
    </message>
    <message>
        <source>GDAL creation options such as &quot;COMPRESS=ZSTD&quot;</source>
        <translation>GDAL-Erstellungsoptionen wie &quot;COMPRESS=ZSTD&quot;</translation>
    </message>
    <message>
        <source>a creation option such as COMPRESS=ZSTD</source>
        <translation>eine Erstellungsoption wie COMPRESS=ZSTD</translation>
    </message>
    <message>
        <source>write a cloud-optimised GeoTIFF</source>
        <translation>ein Cloud-optimiertes GeoTIFF schreiben</translation>
    </message>
    <message>
        <source>build internal overviews</source>
        <translation>interne Übersichten erstellen</translation>
    </message>
    <message>
        <source>field %1 must be true or false (%2)</source>
        <translation>Feld %1 muss true oder false sein (%2)</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>field %1 is %2; give %3</source>
        <translation>Feld %1 ist %2; geben Sie %3 an</translation>
    </message>
    <message>
        <source>optionally &quot;samples&quot;, &quot;spread&quot;, &quot;seed&quot;, &quot;source&quot;, &quot;threshold&quot; and &quot;outputs&quot;</source>
        <translation>wahlweise &quot;samples&quot;, &quot;spread&quot;, &quot;seed&quot;, &quot;source&quot;, &quot;threshold&quot; und &quot;outputs&quot;</translation>
    </message>
    <message>
        <source>&quot;judgements&quot; or &quot;group&quot;</source>
        <translation>&quot;judgements&quot; oder &quot;group&quot;</translation>
    </message>
    <message>
        <source>field &quot;sensitivity.source&quot; is &quot;group&quot;, but this analysis has one set of judgements, not the judgements of a group; leave the field out or write &quot;judgements&quot;</source>
        <translation>Feld &quot;sensitivity.source&quot; ist &quot;group&quot;, aber diese Analyse hat einen Satz von Urteilen, nicht die Urteile einer Gruppe; lassen Sie das Feld weg oder schreiben Sie &quot;judgements&quot;</translation>
    </message>
    <message>
        <source>field &quot;sensitivity.source&quot; is %1; write &quot;judgements&quot; or &quot;group&quot;</source>
        <translation>Feld &quot;sensitivity.source&quot; ist %1; schreiben Sie &quot;judgements&quot; oder &quot;group&quot;</translation>
    </message>
    <message>
        <source>field &quot;sensitivity.threshold&quot; must be a number (the result value to exceed)</source>
        <translation>Feld &quot;sensitivity.threshold&quot; muss eine Zahl sein (der zu überschreitende Ergebniswert)</translation>
    </message>
    <message>
        <source>one or more of &quot;deviation&quot;, &quot;sensitivity&quot; and &quot;exceedance&quot;</source>
        <translation>einem oder mehreren von &quot;deviation&quot;, &quot;sensitivity&quot; und &quot;exceedance&quot;</translation>
    </message>
    <message>
        <source>the path of the uncertainty (standard deviation) GeoTIFF</source>
        <translation>den Pfad des GeoTIFFs der Unsicherheit (Standardabweichung)</translation>
    </message>
    <message>
        <source>the path of the most sensitive criterion&apos;s GeoTIFF</source>
        <translation>den Pfad des GeoTIFFs des empfindlichsten Kriteriums</translation>
    </message>
    <message>
        <source>the path of the exceedance GeoTIFF</source>
        <translation>den Pfad des GeoTIFFs der Überschreitung</translation>
    </message>
    <message>
        <source>field &quot;sensitivity.outputs.exceedance&quot; needs a &quot;sensitivity.threshold&quot;: the result value whose exceedance it maps</source>
        <translation>Feld &quot;sensitivity.outputs.exceedance&quot; braucht ein &quot;sensitivity.threshold&quot;: den Ergebniswert, dessen Überschreitung es kartiert</translation>
    </message>
    <message>
        <source>field &quot;sensitivity.threshold&quot; is given but no &quot;sensitivity.outputs.exceedance&quot; to map it in; add that output or leave the threshold out</source>
        <translation>Feld &quot;sensitivity.threshold&quot; ist angegeben, aber kein &quot;sensitivity.outputs.exceedance&quot;, um ihn zu kartieren; fügen Sie diese Ausgabe hinzu oder lassen Sie den Schwellenwert weg</translation>
    </message>
    <message>
        <source>%1 is not valid JSON: %2</source>
        <translation>%1 ist kein gültiges JSON: %2</translation>
    </message>
    <message>
        <source>it is not valid JSON: %1</source>
        <translation>es ist kein gültiges JSON: %1</translation>
    </message>
    <message>
        <source>Cannot open the analysis file %1: %2</source>
        <translation>Die Analysedatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read the analysis file %1: %2</source>
        <translation>Die Analysedatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>please check your preference matrix at position (%1, %2)!</source>
        <translation>bitte prüfen Sie Ihre Präferenzmatrix an Position (%1, %2)!</translation>
    </message>
    <message>
        <source>%1: %2 lies below the scale&apos;s 1/9 and counts as 1/9</source>
        <translation>%1: %2 liegt unter dem Skalenwert 1/9 und zählt als 1/9</translation>
    </message>
    <message>
        <source>%1: %2 lies beyond single precision, in which the preference grid holds its values; give a value of the 1 to 9 scale or its reciprocal</source>
        <translation>%1: %2 liegt jenseits einfacher Genauigkeit, in der das Präferenzraster seine Werte hält; geben Sie einen Wert der Skala 1 bis 9 oder seinen Kehrwert an</translation>
    </message>
    <message>
        <source>%1: %2 lies above the scale&apos;s 9 and counts as 9</source>
        <translation>%1: %2 liegt über dem Skalenwert 9 und zählt als 9</translation>
    </message>
    <message>
        <source>%1.pairs: the pair %2 has no value; %3</source>
        <translation>%1.pairs: das Paar %2 hat keinen Wert; %3</translation>
    </message>
    <message>
        <source>%1.matrix[%2][%3] (row %4, column %5) has no value; %6</source>
        <translation>%1.matrix[%2][%3] (Zeile %4, Spalte %5) hat keinen Wert; %6</translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not end in .tif or .tiff; the result is a GeoTIFF, name it so</source>
        <translation>&apos;%1&apos; endet nicht auf .tif oder .tiff; das Ergebnis ist ein GeoTIFF, benennen Sie es so</translation>
    </message>
    <message>
        <source>Changes that lower CR most:</source>
        <translation>Änderungen, die CR am stärksten senken:</translation>
    </message>
    <message>
        <source>No sequence of up to %1 changes reaches CR 0.1; revise the judgements from the first suggestion on.</source>
        <translation>Keine Folge von bis zu %1 Änderungen erreicht CR 0,1; überarbeiten Sie die Urteile ab dem ersten Vorschlag.</translation>
    </message>
    <message>
        <source>These changes together reach CR 0.1 or below, in this order:</source>
        <translation>Diese Änderungen erreichen zusammen CR 0,1 oder weniger, in dieser Reihenfolge:</translation>
    </message>
    <message>
        <source>Judgements of %1 person, combined by the weighted geometric mean:</source>
        <translation>Urteile von %1 Person, kombiniert mit dem gewichteten geometrischen Mittel:</translation>
    </message>
    <message>
        <source>Judgements of %1 people, combined by the weighted geometric mean:</source>
        <translation>Urteile von %1 Personen, kombiniert mit dem gewichteten geometrischen Mittel:</translation>
    </message>
    <message>
        <source>%1 (weight %2): CR %3, compatibility with the group %4 (advised at most %5)</source>
        <translation>%1 (Gewicht %2): CR %3, Kompatibilität mit der Gruppe %4 (empfohlen höchstens %5)</translation>
    </message>
    <message>
        <source>; revise: CR &gt; 0.1</source>
        <translation>; überarbeiten: CR &gt; 0.1</translation>
    </message>
    <message>
        <source>Group consensus (weighted mean compatibility, 0 when all agree): %1</source>
        <translation>Konsens der Gruppe (gewichtete mittlere Kompatibilität, 0 bei voller Übereinstimmung): %1</translation>
    </message>
    <message>
        <source>Criterion %1</source>
        <translation>Kriterium %1</translation>
    </message>
    <message>
        <source>empty cell; every cell needs a preference value</source>
        <translation>leere Zelle; jede Zelle braucht einen Präferenzwert</translation>
    </message>
    <message>
        <source>%1 is not a number; write a number such as 3 or 0.25, or a fraction such as 1/3</source>
        <translation>%1 ist keine Zahl; schreiben Sie eine Zahl wie 3 oder 0.25 oder einen Bruch wie 1/3</translation>
    </message>
    <message>
        <source>%1 divides by zero</source>
        <translation>%1 teilt durch null</translation>
    </message>
    <message>
        <source>%1 is not a finite number</source>
        <translation>%1 ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>%1 is not positive; preference values are greater than 0</source>
        <translation>%1 ist nicht positiv; Präferenzwerte sind größer als 0</translation>
    </message>
    <message>
        <source>%1 is off Saaty&apos;s scale; a preference value lies from 1/9 to 9</source>
        <translation>%1 liegt außerhalb von Saatys Skala; ein Präferenzwert liegt zwischen 1/9 und 9</translation>
    </message>
    <message>
        <source>%1 row</source>
        <translation>%1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>more than %1 cells in this row; at most %1 criteria are supported</source>
        <translation>mehr als %1 Zellen in dieser Zeile; höchstens %1 Kriterien werden unterstützt</translation>
    </message>
    <message>
        <source>this row has %1 cells, the first row (line %2) has %3; the matrix must be square</source>
        <translation>diese Zeile hat %1 Zellen, die erste Zeile (Zeile %2) hat %3; die Matrix muss quadratisch sein</translation>
    </message>
    <message>
        <source>more than %1 rows; at most %1 criteria are supported</source>
        <translation>mehr als %1 Zeilen; höchstens %1 Kriterien werden unterstützt</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no matrix found; write one row of the preference matrix per line</source>
        <translation>keine Matrix gefunden; schreiben Sie eine Zeile der Präferenzmatrix je Textzeile</translation>
    </message>
    <message>
        <source>the matrix has %1 of %2 cells; it must be square, with as many cells in a row as there are rows</source>
        <translation>die Matrix hat %1 mit je %2 Zellen; sie muss quadratisch sein, mit so vielen Zellen in einer Zeile, wie es Zeilen gibt</translation>
    </message>
    <message>
        <source>the matrix has %1; AHP needs at least %2 criteria</source>
        <translation>die Matrix hat %1; AHP braucht mindestens %2 Kriterien</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>cannot read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 people&apos;s own judgements as the samples, each person counted once</source>
        <translation>die eigenen Urteile von %1 Personen als Stichproben, jede Person einmal gezählt</translation>
    </message>
    <message>
        <source>%1 samples, judgements moved up to %2 step along Saaty&apos;s scale, seed %3</source>
        <translation>%1 Stichproben, Urteile um bis zu %2 Stufe auf Saatys Skala verschoben, Startwert %3</translation>
    </message>
    <message>
        <source>%1 samples, judgements moved up to %2 steps along Saaty&apos;s scale, seed %3</source>
        <translation>%1 Stichproben, Urteile um bis zu %2 Stufen auf Saatys Skala verschoben, Startwert %3</translation>
    </message>
    <message>
        <source>%1 samples whose weights could not be computed were left out.</source>
        <translation>%1 Stichproben, deren Gewichte nicht berechnet werden konnten, wurden ausgelassen.</translation>
    </message>
    <message>
        <source>%1 samples have an eigenvector that missed its accuracy test; their weights come from the closest candidate, as &quot;Compute&quot; shows them.</source>
        <translation>%1 Stichproben haben einen Eigenvektor, der seine Genauigkeitsprüfung nicht bestanden hat; ihre Gewichte stammen vom nächsten Kandidaten, wie &quot;Berechnen&quot; sie zeigt.</translation>
    </message>
    <message>
        <source>Weight uncertainty (%1):</source>
        <translation>Unsicherheit der Gewichte (%1):</translation>
    </message>
    <message>
        <source>%1: mean %2, 5-95 %: %3 to %4, rank changed in %5 of the samples</source>
        <translation>%1: Mittel %2, 5-95 %: %3 bis %4, Rang geändert in %5 der Stichproben</translation>
    </message>
    <message>
        <source>(Revision of preference values is recommended if CR &gt; 0.1)</source>
        <translation>(Eine Überarbeitung der Präferenzwerte wird empfohlen, wenn CR &gt; 0.1)</translation>
    </message>
    <message>
        <source>field %1 is %2; give a number (%3)</source>
        <translation>Feld %1 ist %2; geben Sie eine Zahl an (%3)</translation>
    </message>
    <message>
        <source>field %1 is %2; give a list of two numbers (%3)</source>
        <translation>Feld %1 ist %2; geben Sie eine Liste von zwei Zahlen an (%3)</translation>
    </message>
    <message>
        <source>a score, or &quot;nodata&quot;</source>
        <translation>eine Bewertung oder &quot;nodata&quot;</translation>
    </message>
    <message>
        <source>a score</source>
        <translation>eine Bewertung</translation>
    </message>
    <message>
        <source>one of %1, and optionally &quot;range&quot;</source>
        <translation>einem von %1 und wahlweise &quot;range&quot;</translation>
    </message>
    <message>
        <source>field %1 must hold exactly one of %2</source>
        <translation>Feld %1 muss genau eines von %2 enthalten</translation>
    </message>
    <message>
        <source>points [x, score] in ascending x</source>
        <translation>Punkten [x, Bewertung] mit aufsteigendem x</translation>
    </message>
    <message>
        <source>x and its score</source>
        <translation>x und seine Bewertung</translation>
    </message>
    <message>
        <source>field %1 maps a fuzzy membership&apos;s 0 to 1 onto another scale; a table or a curve gives its scores as written, so leave it out</source>
        <translation>Feld %1 bildet die 0 bis 1 einer unscharfen Zugehörigkeit auf eine andere Skala ab; eine Tabelle oder eine Kurve gibt ihre Bewertungen so, wie sie geschrieben sind, lassen Sie es also weg</translation>
    </message>
    <message>
        <source>the scores of membership 0 and of membership 1</source>
        <translation>die Bewertungen der Zugehörigkeit 0 und der Zugehörigkeit 1</translation>
    </message>
    <message>
        <source>field %1 maps every cell onto one score; give two different scores</source>
        <translation>Feld %1 bildet jede Zelle auf eine einzige Bewertung ab; geben Sie zwei verschiedene Bewertungen an</translation>
    </message>
    <message>
        <source>&quot;table&quot; and optionally &quot;other&quot;</source>
        <translation>&quot;table&quot; und wahlweise &quot;other&quot;</translation>
    </message>
    <message>
        <source>rows {&quot;value&quot;: v, &quot;score&quot;: s} or {&quot;from&quot;: a, &quot;to&quot;: b, &quot;score&quot;: s}</source>
        <translation>Zeilen {&quot;value&quot;: v, &quot;score&quot;: s} oder {&quot;from&quot;: a, &quot;to&quot;: b, &quot;score&quot;: s}</translation>
    </message>
    <message>
        <source>&quot;score&quot; and either &quot;value&quot; or &quot;from&quot; and/or &quot;to&quot;</source>
        <translation>&quot;score&quot; und entweder &quot;value&quot; oder &quot;from&quot; und/oder &quot;to&quot;</translation>
    </message>
    <message>
        <source>a value of the raster</source>
        <translation>ein Wert des Rasters</translation>
    </message>
    <message>
        <source>%1 gives both &quot;value&quot; and a range; keep one of them</source>
        <translation>%1 gibt sowohl &quot;value&quot; als auch einen Bereich an; behalten Sie eines davon</translation>
    </message>
    <message>
        <source>%1 gives no &quot;value&quot; and no &quot;from&quot; or &quot;to&quot;; give the values the row scores</source>
        <translation>%1 gibt weder &quot;value&quot; noch &quot;from&quot; oder &quot;to&quot; an; geben Sie die Werte an, die die Zeile bewertet</translation>
    </message>
    <message>
        <source>&quot;shape&quot; and &quot;rising&quot;: [a, b], &quot;falling&quot;: [c, d] or both</source>
        <translation>&quot;shape&quot; und &quot;rising&quot;: [a, b], &quot;falling&quot;: [c, d] oder beidem</translation>
    </message>
    <message>
        <source>field %1 is %2; write one of %3</source>
        <translation>Feld %1 ist %2; schreiben Sie eines von %3</translation>
    </message>
    <message>
        <source>a and b, where the membership rises from 0 to 1</source>
        <translation>a und b, zwischen denen die Zugehörigkeit von 0 auf 1 steigt</translation>
    </message>
    <message>
        <source>c and d, where the membership falls from 1 to 0</source>
        <translation>c und d, zwischen denen die Zugehörigkeit von 1 auf 0 fällt</translation>
    </message>
    <message>
        <source>&quot;like&quot;: a raster on the study grid</source>
        <translation>&quot;like&quot;: einem Raster auf dem Gitter der Studie</translation>
    </message>
    <message>
        <source>the path of a raster on the study grid</source>
        <translation>der Pfad eines Rasters auf dem Gitter der Studie</translation>
    </message>
    <message>
        <source>&quot;dem&quot; and optionally &quot;units&quot;</source>
        <translation>&quot;dem&quot; und wahlweise &quot;units&quot;</translation>
    </message>
    <message>
        <source>the path of the terrain model</source>
        <translation>der Pfad des Geländemodells</translation>
    </message>
    <message>
        <source>&quot;features&quot; and optionally &quot;layer&quot; and &quot;where&quot;</source>
        <translation>&quot;features&quot; und wahlweise &quot;layer&quot; und &quot;where&quot;</translation>
    </message>
    <message>
        <source>the path of the features (lines, points, areas)</source>
        <translation>der Pfad der Objekte (Linien, Punkte, Flächen)</translation>
    </message>
    <message>
        <source>the layer&apos;s name</source>
        <translation>der Name des Layers</translation>
    </message>
    <message>
        <source>an attribute filter such as TYPE = &apos;river&apos;</source>
        <translation>ein Attributfilter wie TYPE = &apos;river&apos;</translation>
    </message>
    <message>
        <source>field %1: a distance is computed on the study grid itself; leave it out</source>
        <translation>Feld %1: eine Entfernung wird auf dem Gitter der Studie selbst berechnet; lassen Sie es weg</translation>
    </message>
    <message>
        <source>%1 makes %2 of raw values, not scores; add %3 to say how they are scored</source>
        <translation>%1 ergibt %2 aus Rohwerten, nicht Bewertungen; fügen Sie %3 hinzu, um zu sagen, wie sie bewertet werden</translation>
    </message>
    <message>
        <source>a slope</source>
        <translation>eine Hangneigung</translation>
    </message>
    <message>
        <source>a distance</source>
        <translation>eine Entfernung</translation>
    </message>
    <message>
        <source>field &quot;%1&quot; names no combination; write %2</source>
        <translation>Feld &quot;%1&quot; nennt keine Kombinationsmethode; schreiben Sie %2</translation>
    </message>
    <message>
        <source>field &quot;%1&quot; must be a number between 0 and 1, both left out (0.5 is the weighted sum)</source>
        <translation>Feld &quot;%1&quot; muss eine Zahl zwischen 0 und 1 sein, beide ausgenommen (0.5 ist die gewichtete Summe)</translation>
    </message>
    <message>
        <source>field &quot;%1&quot; must be a number above 0 (1 is the weighted sum)</source>
        <translation>Feld &quot;%1&quot; muss eine Zahl über 0 sein (1 ist die gewichtete Summe)</translation>
    </message>
    <message>
        <source>unknown field &quot;combine.%1&quot;; the fields here are &quot;method&quot;, &quot;alpha&quot; and &quot;orness&quot;</source>
        <translation>unbekanntes Feld &quot;combine.%1&quot;; die Felder hier sind &quot;method&quot;, &quot;alpha&quot; und &quot;orness&quot;</translation>
    </message>
    <message>
        <source>missing field &quot;combine.method&quot;</source>
        <translation>Feld &quot;combine.method&quot; fehlt</translation>
    </message>
    <message>
        <source>field &quot;combine&quot; gives a risk attitude (&quot;alpha&quot; or &quot;orness&quot;) to %1; only &quot;owa&quot; takes one</source>
        <translation>Feld &quot;combine&quot; gibt %1 eine Risikohaltung (&quot;alpha&quot; oder &quot;orness&quot;); nur &quot;owa&quot; nimmt eine</translation>
    </message>
    <message>
        <source>field &quot;combine&quot; gives both &quot;alpha&quot; and &quot;orness&quot;; give one of them (orness = 1 / (1 + alpha))</source>
        <translation>Feld &quot;combine&quot; gibt sowohl &quot;alpha&quot; als auch &quot;orness&quot;; geben Sie eines davon an (orness = 1 / (1 + alpha))</translation>
    </message>
    <message>
        <source>field %1 must be a number</source>
        <translation>Feld %1 muss eine Zahl sein</translation>
    </message>
    <message>
        <source>field %1 must be a list of at least %2 numbers</source>
        <translation>Feld %1 muss eine Liste von mindestens %2 Zahlen sein</translation>
    </message>
    <message>
        <source>field %1 must be a text</source>
        <translation>Feld %1 muss ein Text sein</translation>
    </message>
    <message>
        <source>field %1 must be an object with one of &quot;raster&quot;, &quot;criterion&quot; and &quot;features&quot;</source>
        <translation>Feld %1 muss ein Objekt mit genau einem von &quot;raster&quot;, &quot;criterion&quot; und &quot;features&quot; sein</translation>
    </message>
    <message>
        <source>field %1 needs either &quot;values&quot; (the values to leave out) or &quot;range&quot; ([lowest, highest] to leave out)</source>
        <translation>Feld %1 braucht entweder &quot;values&quot; (die auszuschließenden Werte) oder &quot;range&quot; ([kleinster, größter] auszuschließender Wert)</translation>
    </message>
    <message>
        <source>field %1 must be [lowest, highest], the lowest first</source>
        <translation>Feld %1 muss [kleinster, größter] sein, der kleinste zuerst</translation>
    </message>
    <message>
        <source>field %1 names no criterion: %2</source>
        <translation>Feld %1 nennt kein Kriterium: %2</translation>
    </message>
    <message>
        <source>field %1 needs &quot;above&quot; or &quot;below&quot; (the raw values to leave out)</source>
        <translation>Feld %1 braucht &quot;above&quot; oder &quot;below&quot; (die auszuschließenden Rohwerte)</translation>
    </message>
    <message>
        <source>field %1 must not be negative (metres around the features)</source>
        <translation>Feld %1 darf nicht negativ sein (Meter um die Objekte)</translation>
    </message>
    <message>
        <source>field &quot;constraints&quot; must be a list of objects, each with one of &quot;raster&quot;, &quot;criterion&quot; and &quot;features&quot;</source>
        <translation>Feld &quot;constraints&quot; muss eine Liste von Objekten sein, jedes mit genau einem von &quot;raster&quot;, &quot;criterion&quot; und &quot;features&quot;</translation>
    </message>
    <message>
        <source>field &quot;classes&quot; must be an object with &quot;raster&quot; and either &quot;breaks&quot; or &quot;method&quot; and &quot;count&quot;</source>
        <translation>Feld &quot;classes&quot; muss ein Objekt mit &quot;raster&quot; und entweder &quot;breaks&quot; oder &quot;method&quot; und &quot;count&quot; sein</translation>
    </message>
    <message>
        <source>field &quot;classes&quot; needs either &quot;breaks&quot; or &quot;method&quot; (&quot;equal-interval&quot;, &quot;quantile&quot; or &quot;natural-breaks&quot;)</source>
        <translation>Feld &quot;classes&quot; braucht entweder &quot;breaks&quot; oder &quot;method&quot; (&quot;equal-interval&quot;, &quot;quantile&quot; oder &quot;natural-breaks&quot;)</translation>
    </message>
    <message>
        <source>field &quot;classes.breaks&quot; must ascend and make at most %1 classes</source>
        <translation>Feld &quot;classes.breaks&quot; muss aufsteigen und höchstens %1 Klassen bilden</translation>
    </message>
    <message>
        <source>field &quot;classes.count&quot; comes with &quot;method&quot;; breaks make their own classes</source>
        <translation>Feld &quot;classes.count&quot; gehört zu &quot;method&quot;; Grenzen bilden ihre eigenen Klassen</translation>
    </message>
    <message>
        <source>field &quot;classes.method&quot; is %1; write &quot;equal-interval&quot;, &quot;quantile&quot; or &quot;natural-breaks&quot;</source>
        <translation>Feld &quot;classes.method&quot; ist %1; schreiben Sie &quot;equal-interval&quot;, &quot;quantile&quot; oder &quot;natural-breaks&quot;</translation>
    </message>
    <message>
        <source>field &quot;classes.count&quot; must be a whole number from 2 to %1</source>
        <translation>Feld &quot;classes.count&quot; muss eine ganze Zahl von 2 bis %1 sein</translation>
    </message>
    <message>
        <source>field &quot;classes.labels&quot; must list %1 texts, one a class from the least suitable</source>
        <translation>Feld &quot;classes.labels&quot; muss %1 Texte nennen, einen je Klasse, von der am wenigsten geeigneten an</translation>
    </message>
    <message>
        <source>Is criterion &apos;%1&apos; (Row %2) more dominant/better/more important than criterion &apos;%3&apos; (Col. %4)?<byte value="xd"/>
If so, assign a value x ranging between <byte value="xd"/>
1 and %5 otherwise its reciprocal value (1/x).</source>
        <translation>Ist Kriterium &apos;%1&apos; (Zeile %2) dominanter/besser/wichtiger als Kriterium &apos;%3&apos; (Spalte %4)?<byte value="xd"/>
Wenn ja, geben Sie einen Wert x zwischen <byte value="xd"/>
1 und %5 an, andernfalls seinen Kehrwert (1/x).</translation>
    </message>
    <message>
        <source>Cell (%1, %2): &quot;%3&quot; is neither a number nor a fraction a/b in your number format (%4); the cell stays empty.</source>
        <translation>Zelle (%1, %2): &quot;%3&quot; ist weder eine Zahl noch ein Bruch a/b in Ihrem Zahlenformat (%4); die Zelle bleibt leer.</translation>
    </message>
    <message>
        <source>Cell (%1, %2): &quot;%3&quot; is neither a number nor a fraction a/b in your number format (%4); the cell keeps %5.</source>
        <translation>Zelle (%1, %2): &quot;%3&quot; ist weder eine Zahl noch ein Bruch a/b in Ihrem Zahlenformat (%4); die Zelle behält %5.</translation>
    </message>
    <message>
        <source>Cell (%1, %2): &quot;%3&quot; is above 9, the top of the scale: 9 was kept.</source>
        <translation>Zelle (%1, %2): &quot;%3&quot; liegt über 9, dem oberen Ende der Skala: 9 wurde übernommen.</translation>
    </message>
    <message>
        <source>Cell (%1, %2): &quot;%3&quot; is below 1/9, the bottom of the scale: %4 (1/9) was kept.</source>
        <translation>Zelle (%1, %2): &quot;%3&quot; liegt unter 1/9, dem unteren Ende der Skala: %4 (1/9) wurde übernommen.</translation>
    </message>
    <message>
        <source>Cell (%1, %2): &quot;%3&quot; is not above 0: 1 (equal importance) was kept.</source>
        <translation>Zelle (%1, %2): &quot;%3&quot; ist nicht größer als 0: 1 (gleiche Bedeutung) wurde übernommen.</translation>
    </message>
    <message>
        <source>the path or address of the file&apos;s schema</source>
        <translation>der Pfad oder die Adresse des Schemas der Datei</translation>
    </message>
    <message>
        <source>field &quot;sites&quot; must be an object with &quot;file&quot; and optionally &quot;class&quot; or &quot;above&quot; and &quot;minimum_hectares&quot;</source>
        <translation>Feld &quot;sites&quot; muss ein Objekt mit &quot;file&quot; und wahlweise &quot;class&quot; oder &quot;above&quot; und &quot;minimum_hectares&quot; sein</translation>
    </message>
    <message>
        <source>field &quot;sites&quot; gives both &quot;class&quot; and &quot;above&quot;; give one of them</source>
        <translation>Feld &quot;sites&quot; gibt sowohl &quot;class&quot; als auch &quot;above&quot;; geben Sie eines davon an</translation>
    </message>
    <message>
        <source>field &quot;sites&quot; finds the regions of a class, and there is no &quot;classes&quot;; add &quot;classes&quot; or give &quot;sites.above&quot;, a score</source>
        <translation>Feld &quot;sites&quot; sucht die Gebiete einer Klasse, aber es gibt kein &quot;classes&quot;; ergänzen Sie &quot;classes&quot; oder geben Sie &quot;sites.above&quot; an, einen Wert</translation>
    </message>
    <message>
        <source>field &quot;sites.class&quot; must be a class from 1 to %1</source>
        <translation>Feld &quot;sites.class&quot; muss eine Klasse von 1 bis %1 sein</translation>
    </message>
    <message>
        <source>field &quot;sites.minimum_hectares&quot; must not be negative</source>
        <translation>Feld &quot;sites.minimum_hectares&quot; darf nicht negativ sein</translation>
    </message>
    <message>
        <source>The weights may be wrong in their printed decimals: the eigenvector of these judgements could not be computed accurately. Check the judgements for mistyped or extreme values before relying on these weights.</source>
        <translation>Die Gewichte können in ihren ausgegebenen Nachkommastellen falsch sein: Der Eigenvektor dieser Urteile ließ sich nicht genau berechnen. Prüfen Sie die Urteile auf Tippfehler oder extreme Werte, bevor Sie sich auf diese Gewichte verlassen.</translation>
    </message>
    <message>
        <source>round each score to a whole number</source>
        <translation>jede Bewertung auf eine ganze Zahl runden</translation>
    </message>
    <message>
        <source>&quot;raster&quot;, &quot;slope&quot; or &quot;distance&quot;</source>
        <translation>&quot;raster&quot;, &quot;slope&quot; oder &quot;distance&quot;</translation>
    </message>
</context>
<context>
    <name>tavimo::app::AreaTableWindow</name>
    <message>
        <source>Areas by class</source>
        <translation>Flächen nach Klasse</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Zellen</translation>
    </message>
    <message>
        <source>Hectares</source>
        <translation>Hektar</translation>
    </message>
    <message>
        <source>% of the studied area</source>
        <translation>% der untersuchten Fläche</translation>
    </message>
    <message>
        <source>% of the grid</source>
        <translation>% des Rasters</translation>
    </message>
    <message>
        <source>Area table: %1</source>
        <translation>Flächentabelle: %1</translation>
    </message>
    <message>
        <source>excluded</source>
        <translation>ausgeschlossen</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
</context>
<context>
    <name>tavimo::app::CommandLine</name>
    <message>
        <source>Option %1 takes no value.</source>
        <translation>Die Option %1 nimmt keinen Wert.</translation>
    </message>
    <message>
        <source>Option %1 needs a folder.</source>
        <translation>Die Option %1 braucht einen Ordner.</translation>
    </message>
    <message>
        <source>Option %1 needs a folder, not an empty text.</source>
        <translation>Die Option %1 braucht einen Ordner, keinen leeren Text.</translation>
    </message>
    <message>
        <source>Option --workspace may be given only once.</source>
        <translation>Die Option --workspace darf nur einmal angegeben werden.</translation>
    </message>
    <message>
        <source>Unknown option name &apos;%1&apos;.</source>
        <translation>Unbekannter Optionsname &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>A map document opens on its own: give either one map document (.tmap) or raster and vector files.</source>
        <translation>Ein Kartendokument öffnet sich allein: Geben Sie entweder ein Kartendokument (.tmap) oder Raster- und Vektordateien an.</translation>
    </message>
    <message>
        <source>(none found)</source>
        <translation>(keiner gefunden)</translation>
    </message>
    <message>
        <source>
Opens a map in a small desktop GIS and offers the commands of its plug-ins, among them
the AHP command (Analytic Hierarchy Process) on the toolbar &quot;Developer Samples&quot;.

Options:
  --help                 Show this help and exit.
  --version              Show the version and exit.
  --workspace &lt;dir&gt;      Folder in which new result rasters are written; created when
                         missing. Default: %1
  --plugins &lt;dir&gt;        Folder of plug-in libraries (*.so) to load; may be repeated.
                         Default:%2
  &lt;map_document.tmap&gt;    A map document to open (JSON: the layers in map order).
  &lt;raster_or_vector_file&gt;
                         Files to add to a new map, the first on top: any raster GDAL
                         reads (GeoTIFF, Erdas Imagine, ASCII grid, ...) or any vector
                         source OGR reads (GeoPackage, shapefile, GeoJSON, ...).

Example:
  tavimo-map samples/suitability.tmap
  xvfb-run -a tavimo-map samples/suitability.tmap   (on a machine without a display)
</source>
        <translation>
Öffnet eine Karte in einem kleinen Desktop-GIS und bietet die Befehle seiner Plug-ins an,
darunter den AHP-Befehl (Analytischer Hierarchieprozess) in der Werkzeugleiste &quot;Developer Samples&quot;.

Optionen:
  --help                 Diese Hilfe zeigen und beenden.
  --version              Die Version zeigen und beenden.
  --workspace &lt;dir&gt;      Ordner, in den neue Ergebnisraster geschrieben werden; wird angelegt,
                         wenn er fehlt. Vorgabe: %1
  --plugins &lt;dir&gt;        Ordner mit Plug-in-Bibliotheken (*.so), die geladen werden; kann
                         wiederholt werden. Vorgabe:%2
  &lt;map_document.tmap&gt;    Ein zu öffnendes Kartendokument (JSON: die Ebenen in Kartenreihenfolge).
  &lt;raster_or_vector_file&gt;
                         Dateien, die einer neuen Karte hinzugefügt werden, die erste oben: jedes
                         Raster, das GDAL liest (GeoTIFF, Erdas Imagine, ASCII-Gitter, ...), oder
                         jede Vektorquelle, die OGR liest (GeoPackage, Shapefile, GeoJSON, ...).

Beispiel:
  tavimo-map samples/suitability.tmap
  xvfb-run -a tavimo-map samples/suitability.tmap   (auf einem Rechner ohne Anzeige)
</translation>
    </message>
    <message>
        <source>there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it on a desktop, or under a virtual X server:
  xvfb-run -a tavimo-map ...
</source>
        <translation>es gibt keine Anzeige, auf der sich ein Fenster öffnen ließe (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).
Starten Sie es auf einem Desktop oder unter einem virtuellen X-Server:
  xvfb-run -a tavimo-map ...
</translation>
    </message>
    <message>
        <source>could not open a window: no display could be reached (DISPLAY=%1, WAYLAND_DISPLAY=%2, QT_QPA_PLATFORM=%3).
Check that this display is running and lets you in, or run it under a virtual X server:
  xvfb-run -a tavimo-map ...
</source>
        <translation>es ließ sich kein Fenster öffnen: keine Anzeige war erreichbar (DISPLAY=%1, WAYLAND_DISPLAY=%2, QT_QPA_PLATFORM=%3).
Prüfen Sie, ob diese Anzeige läuft und Sie zulässt, oder starten Sie es unter einem virtuellen X-Server:
  xvfb-run -a tavimo-map ...
</translation>
    </message>
</context>
<context>
    <name>tavimo::app::DecisionWindow</name>
    <message>
        <source>%1: values from %2 to %3</source>
        <translation>%1: Werte von %2 bis %3</translation>
    </message>
    <message>
        <source>%1: values %2</source>
        <translation>%1: Werte %2</translation>
    </message>
    <message>
        <source>%1 above %2</source>
        <translation>%1 über %2</translation>
    </message>
    <message>
        <source>%1 below %2</source>
        <translation>%1 unter %2</translation>
    </message>
    <message>
        <source>, layer %1</source>
        <translation>, Ebene %1</translation>
    </message>
    <message>
        <source>, where %1</source>
        <translation>, wo %1</translation>
    </message>
    <message>
        <source>, within %1 m</source>
        <translation>, im Umkreis von %1 m</translation>
    </message>
    <message>
        <source>Decision</source>
        <translation>Entscheidung</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Open the analysis file that the AHP wizard&apos;s &quot;Save analysis...&quot; wrote.</source>
        <translation>Öffnen Sie die Analysedatei, die &quot;Analyse speichern...&quot; des AHP-Assistenten geschrieben hat.</translation>
    </message>
    <message>
        <source>Analysis file:</source>
        <translation>Analysedatei:</translation>
    </message>
    <message>
        <source>Exclusions: cells left out of the study</source>
        <translation>Ausschlüsse: Zellen, die nicht untersucht werden</translation>
    </message>
    <message>
        <source>Combination of the criteria</source>
        <translation>Verknüpfung der Kriterien</translation>
    </message>
    <message>
        <source>Suitability classes</source>
        <translation>Eignungsklassen</translation>
    </message>
    <message>
        <source>Candidate sites</source>
        <translation>Kandidatenstandorte</translation>
    </message>
    <message>
        <source>Replace existing outputs</source>
        <translation>Vorhandene Ausgaben ersetzen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Save analysis...</source>
        <translation>Analyse speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Raster values</source>
        <translation>Rasterwerte</translation>
    </message>
    <message>
        <source>Raster value range</source>
        <translation>Rasterwertebereich</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Criterion above a value</source>
        <translation>Kriterium über einem Wert</translation>
    </message>
    <message>
        <source>Criterion below a value</source>
        <translation>Kriterium unter einem Wert</translation>
    </message>
    <message>
        <source>the raster or the features&apos; file</source>
        <translation>das Raster oder die Datei der Objekte</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>values separated by &quot;;&quot;</source>
        <translation>Werte, getrennt durch &quot;;&quot;</translation>
    </message>
    <message>
        <source>the first layer</source>
        <translation>die erste Ebene</translation>
    </message>
    <message>
        <source>every feature, or a condition such as kind = &apos;river&apos;</source>
        <translation>alle Objekte, oder eine Bedingung wie kind = &apos;river&apos;</translation>
    </message>
    <message>
        <source>Add exclusion</source>
        <translation>Ausschluss hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Criterion:</source>
        <translation>Kriterium:</translation>
    </message>
    <message>
        <source>Values:</source>
        <translation>Werte:</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Ebene:</translation>
    </message>
    <message>
        <source>Where:</source>
        <translation>Bedingung:</translation>
    </message>
    <message>
        <source>Buffer (m):</source>
        <translation>Puffer (m):</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Ausschluss</translation>
    </message>
    <message>
        <source>Weighted sum</source>
        <translation>Gewichtete Summe</translation>
    </message>
    <message>
        <source>Weighted product</source>
        <translation>Gewichtetes Produkt</translation>
    </message>
    <message>
        <source>Ordered weighted average (OWA)</source>
        <translation>Geordneter gewichteter Mittelwert (OWA)</translation>
    </message>
    <message>
        <source>TOPSIS</source>
        <translation>TOPSIS</translation>
    </message>
    <message>
        <source>alpha (1: weighted sum, above 1: towards the worst score)</source>
        <translation>Alpha (1: gewichtete Summe, über 1: zum schlechtesten Wert hin)</translation>
    </message>
    <message>
        <source>orness (0.5: weighted sum, below 0.5: towards the worst score)</source>
        <translation>Orness (0,5: gewichtete Summe, unter 0,5: zum schlechtesten Wert hin)</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Methode:</translation>
    </message>
    <message>
        <source>Risk attitude:</source>
        <translation>Risikohaltung:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Natural breaks (Jenks)</source>
        <translation>Natürliche Unterbrechungen (Jenks)</translation>
    </message>
    <message>
        <source>Equal interval</source>
        <translation>Gleiche Intervalle</translation>
    </message>
    <message>
        <source>Quantile</source>
        <translation>Quantile</translation>
    </message>
    <message>
        <source>Given breaks</source>
        <translation>Vorgegebene Grenzen</translation>
    </message>
    <message>
        <source>breaks separated by &quot;;&quot;, ascending</source>
        <translation>Grenzen, getrennt durch &quot;;&quot;, aufsteigend</translation>
    </message>
    <message>
        <source>one label a class from the least suitable, separated by &quot;;&quot;</source>
        <translation>eine Bezeichnung je Klasse, von der am wenigsten geeigneten an, getrennt durch &quot;;&quot;</translation>
    </message>
    <message>
        <source>Classes:</source>
        <translation>Klassen:</translation>
    </message>
    <message>
        <source>Breaks:</source>
        <translation>Grenzen:</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Bezeichnungen:</translation>
    </message>
    <message>
        <source>The best class</source>
        <translation>Die beste Klasse</translation>
    </message>
    <message>
        <source>A class</source>
        <translation>Eine Klasse</translation>
    </message>
    <message>
        <source>Results above a score</source>
        <translation>Ergebnisse über einem Wert</translation>
    </message>
    <message>
        <source>Regions of:</source>
        <translation>Gebiete aus:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Klasse:</translation>
    </message>
    <message>
        <source>Score above:</source>
        <translation>Wert über:</translation>
    </message>
    <message>
        <source>At least (ha):</source>
        <translation>Mindestens (ha):</translation>
    </message>
    <message>
        <source>lowest; highest</source>
        <translation>niedrigster; höchster</translation>
    </message>
    <message>
        <source>a raw value of the criterion</source>
        <translation>ein Rohwert des Kriteriums</translation>
    </message>
    <message>
        <source>Open analysis</source>
        <translation>Analyse öffnen</translation>
    </message>
    <message>
        <source>Analysis files (*.json);;All files (*)</source>
        <translation>Analysedateien (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Criteria: %1</source>
        <translation>Kriterien: %1</translation>
    </message>
    <message>
        <source>Give the file whose cells or features to leave out, or choose it with Browse...</source>
        <translation>Geben Sie die Datei an, deren Zellen oder Objekte ausgeschlossen werden, oder wählen Sie sie mit Durchsuchen...</translation>
    </message>
    <message>
        <source>Give the values to leave out as numbers separated by &quot;;&quot;, such as 1; 4.</source>
        <translation>Geben Sie die auszuschließenden Werte als Zahlen an, getrennt durch &quot;;&quot;, etwa 1; 4.</translation>
    </message>
    <message>
        <source>Give the range to leave out as its lowest and highest value separated by &quot;;&quot;, such as 30; 90.</source>
        <translation>Geben Sie den auszuschließenden Bereich als niedrigsten und höchsten Wert an, getrennt durch &quot;;&quot;, etwa 30; 90.</translation>
    </message>
    <message>
        <source>Give the buffer around the features in metres, 0 or more.</source>
        <translation>Geben Sie den Puffer um die Objekte in Metern an, 0 oder mehr.</translation>
    </message>
    <message>
        <source>Give the criterion&apos;s raw value beyond which its cells are left out.</source>
        <translation>Geben Sie den Rohwert des Kriteriums an, jenseits dessen seine Zellen ausgeschlossen werden.</translation>
    </message>
    <message>
        <source>Open an analysis file first: the AHP wizard&apos;s &quot;Save analysis...&quot; writes one.</source>
        <translation>Öffnen Sie zuerst eine Analysedatei: &quot;Analyse speichern...&quot; des AHP-Assistenten schreibt eine.</translation>
    </message>
    <message>
        <source>The risk attitude &quot;%1&quot; is no number.</source>
        <translation>Die Risikohaltung &quot;%1&quot; ist keine Zahl.</translation>
    </message>
    <message>
        <source>Give the breaks between the classes as numbers separated by &quot;;&quot;, ascending.</source>
        <translation>Geben Sie die Grenzen zwischen den Klassen als Zahlen an, getrennt durch &quot;;&quot;, aufsteigend.</translation>
    </message>
    <message>
        <source>Give one label a class (%1 classes, from the least suitable) separated by &quot;;&quot;, or none.</source>
        <translation>Geben Sie eine Bezeichnung je Klasse an (%1 Klassen, von der am wenigsten geeigneten an), getrennt durch &quot;;&quot;, oder keine.</translation>
    </message>
    <message>
        <source>Give the score above which the regions are found.</source>
        <translation>Geben Sie den Wert an, über dem die Gebiete gesucht werden.</translation>
    </message>
    <message>
        <source>Give the least area of a site in hectares, 0 or more.</source>
        <translation>Geben Sie die kleinste Fläche eines Standorts in Hektar an, 0 oder mehr.</translation>
    </message>
    <message>
        <source>tick &quot;Replace existing outputs&quot;</source>
        <translation>kreuzen Sie &quot;Vorhandene Ausgaben ersetzen&quot; an</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Running the study of %1…</source>
        <translation>Die Studie von %1 läuft…</translation>
    </message>
    <message>
        <source>Removed %1, left behind by an interrupted run.</source>
        <translation>%1 entfernt, von einem unterbrochenen Lauf zurückgelassen.</translation>
    </message>
    <message>
        <source>The run was cancelled. Nothing was written.</source>
        <translation>Der Lauf wurde abgebrochen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>Geschrieben: %1</translation>
    </message>
    <message>
        <source>Save the analysis in the folder of %1: the paths in the file are written relative to that folder.</source>
        <translation>Speichern Sie die Analyse im Ordner von %1: Die Pfade in der Datei sind relativ zu diesem Ordner geschrieben.</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Save analysis as</source>
        <translation>Analyse speichern unter</translation>
    </message>
</context>
<context>
    <name>tavimo::app::LayerLegendDelegate</name>
    <message>
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message>
        <source>excluded</source>
        <translation>ausgeschlossen</translation>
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
    <message>
        <source>Only raster layers can be exported as a GeoTIFF.</source>
        <translation>Nur Rasterebenen können als GeoTIFF exportiert werden.</translation>
    </message>
    <message>
        <source>No plug-in commands found. Give the folder of libtavimo.so with --plugins.</source>
        <translation>Keine Plug-in-Befehle gefunden. Geben Sie den Ordner von libtavimo.so mit --plugins an.</translation>
    </message>
    <message>
        <source>Opening the layers of %1…</source>
        <translation>Die Layer von %1 werden geöffnet…</translation>
    </message>
    <message>
        <source>Opening %1 was cancelled; the map is unchanged</source>
        <translation>Das Öffnen von %1 wurde abgebrochen; die Karte ist unverändert</translation>
    </message>
    <message>
        <source>Prepare criterion...</source>
        <translation>Kriterium vorbereiten...</translation>
    </message>
    <message>
        <source>Score the selected layer (cell values, slope or distance) into a criterion layer</source>
        <translation>Den gewählten Layer (Zellwerte, Hangneigung oder Entfernung) zu einem Kriterium-Layer bewerten</translation>
    </message>
    <message>
        <source>Prepare criterion</source>
        <translation>Kriterium vorbereiten</translation>
    </message>
    <message>
        <source>Select a raster or vector layer whose data can be read in the layer list first.</source>
        <translation>Wählen Sie zuerst in der Layerliste einen Raster- oder Vektorlayer, dessen Daten lesbar sind.</translation>
    </message>
    <message>
        <source>Decision...</source>
        <translation>Entscheidung...</translation>
    </message>
    <message>
        <source>Exclusions, combination method, suitability classes and candidate sites of a saved analysis, run as tavimo run does</source>
        <translation>Ausschlüsse, Verknüpfungsmethode, Eignungsklassen und Kandidatenstandorte einer gespeicherten Analyse, ausgeführt wie tavimo run es tut</translation>
    </message>
    <message>
        <source>&amp;Analysis</source>
        <translation>A&amp;nalyse</translation>
    </message>
    <message>
        <source>Opening the files to add…</source>
        <translation>Die hinzuzufügenden Dateien werden geöffnet…</translation>
    </message>
    <message>
        <source>Adding data was cancelled; the map is unchanged</source>
        <translation>Das Hinzufügen der Daten wurde abgebrochen; die Karte ist unverändert</translation>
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
    <name>tavimo::app::MapDocumentFile</name>
    <message>
        <source>%1: a colour is written &quot;#rrggbb&quot;, not &quot;%2&quot;.</source>
        <translation>%1: eine Farbe wird &quot;#rrggbb&quot; geschrieben, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 has no &quot;%2&quot;.</source>
        <translation>%1 hat kein &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a text.</source>
        <translation>%1: &quot;%2&quot; muss ein Text sein.</translation>
    </message>
    <message>
        <source>%1: &quot;renderer&quot; must be an object with a &quot;kind&quot;.</source>
        <translation>%1: &quot;renderer&quot; muss ein Objekt mit einem &quot;kind&quot; sein.</translation>
    </message>
    <message>
        <source>%1: unknown renderer kind &quot;%2&quot; (known: &quot;default&quot;, &quot;stretchedColorRamp&quot;).</source>
        <translation>%1: unbekannte Darstellungsart &quot;%2&quot; (bekannt: &quot;default&quot;, &quot;stretchedColorRamp&quot;).</translation>
    </message>
    <message>
        <source>%1: &quot;band&quot; must be a whole number from 0 up.</source>
        <translation>%1: &quot;band&quot; muss eine ganze Zahl ab 0 sein.</translation>
    </message>
    <message>
        <source>Cannot open the map document %1: %2.</source>
        <translation>Das Kartendokument %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot read the map document %1: %2.</source>
        <translation>Das Kartendokument %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The map document %1 is not valid JSON (%2).</source>
        <translation>Das Kartendokument %1 ist kein gültiges JSON (%2).</translation>
    </message>
    <message>
        <source>%1 is not a tavimo map document: it has no &quot;tavimoMapDocument&quot; version.</source>
        <translation>%1 ist kein tavimo-Kartendokument: es hat keine &quot;tavimoMapDocument&quot;-Version.</translation>
    </message>
    <message>
        <source>%1: &quot;tavimoMapDocument&quot; must be the format version, 1.</source>
        <translation>%1: &quot;tavimoMapDocument&quot; muss die Formatversion sein, 1.</translation>
    </message>
    <message>
        <source>%1 has map document version %2; this program reads version %3. Open it with a newer tavimo-map.</source>
        <translation>%1 hat die Kartendokument-Version %2; dieses Programm liest Version %3. Öffnen Sie es mit einem neueren tavimo-map.</translation>
    </message>
    <message>
        <source>%1: &quot;layers&quot; must be a list.</source>
        <translation>%1: &quot;layers&quot; muss eine Liste sein.</translation>
    </message>
    <message>
        <source>%1, layer %2</source>
        <translation>%1, Ebene %2</translation>
    </message>
    <message>
        <source>%1 must be an object.</source>
        <translation>%1 muss ein Objekt sein.</translation>
    </message>
    <message>
        <source>%1: &quot;type&quot; is &quot;raster&quot; or &quot;vector&quot;, not &quot;%2&quot;.</source>
        <translation>%1: &quot;type&quot; ist &quot;raster&quot; oder &quot;vector&quot;, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: &quot;visible&quot; must be true or false.</source>
        <translation>%1: &quot;visible&quot; muss true oder false sein.</translation>
    </message>
    <message>
        <source>Cannot save the map document %1: %2. Choose a folder you can write to; the previous file is unchanged.</source>
        <translation>Das Kartendokument %1 kann nicht gespeichert werden: %2. Wählen Sie einen Ordner, in den Sie schreiben können; die bisherige Datei ist unverändert.</translation>
    </message>
    <message>
        <source>%1: &quot;extent&quot; must be four numbers [xMin, yMin, xMax, yMax] with xMin below xMax and yMin below yMax.</source>
        <translation>%1: „extent“ muss aus vier Zahlen [xMin, yMin, xMax, yMax] bestehen, mit xMin unter xMax und yMin unter yMax.</translation>
    </message>
    <message>
        <source>%1 must be an object with &quot;criterion&quot; and &quot;grid&quot;.</source>
        <translation>%1 muss ein Objekt mit &quot;criterion&quot; und &quot;grid&quot; sein.</translation>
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
    <name>tavimo::app::PrepareCriterionWindow</name>
    <message>
        <source>Row %1: the score &quot;%2&quot; is no number; write a number or nodata.</source>
        <translation>Zeile %1: die Bewertung &quot;%2&quot; ist keine Zahl; schreiben Sie eine Zahl oder nodata.</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Zeile entfernen</translation>
    </message>
    <message>
        <source>Prepare criterion: %1</source>
        <translation>Kriterium vorbereiten: %1</translation>
    </message>
    <message>
        <source>Distance to the features</source>
        <translation>Entfernung zu den Objekten</translation>
    </message>
    <message>
        <source>Cell values</source>
        <translation>Zellwerte</translation>
    </message>
    <message>
        <source>Slope of the terrain in degrees</source>
        <translation>Hangneigung des Geländes in Grad</translation>
    </message>
    <message>
        <source>Slope of the terrain in percent</source>
        <translation>Hangneigung des Geländes in Prozent</translation>
    </message>
    <message>
        <source>Raw values:</source>
        <translation>Rohwerte:</translation>
    </message>
    <message>
        <source>all features, or a condition such as TYPE = &apos;river&apos;</source>
        <translation>alle Objekte, oder eine Bedingung wie TYPE = &apos;river&apos;</translation>
    </message>
    <message>
        <source>Where:</source>
        <translation>Bedingung:</translation>
    </message>
    <message>
        <source>On the grid of:</source>
        <translation>Auf dem Gitter von:</translation>
    </message>
    <message>
        <source>Fuzzy linear</source>
        <translation>Fuzzy linear</translation>
    </message>
    <message>
        <source>Fuzzy sigmoidal</source>
        <translation>Fuzzy sigmoidal</translation>
    </message>
    <message>
        <source>Fuzzy J-shaped</source>
        <translation>Fuzzy J-förmig</translation>
    </message>
    <message>
        <source>Piecewise linear</source>
        <translation>Stückweise linear</translation>
    </message>
    <message>
        <source>Reclassification table</source>
        <translation>Reklassifizierungstabelle</translation>
    </message>
    <message>
        <source>Scored by:</source>
        <translation>Bewertet durch:</translation>
    </message>
    <message>
        <source>Rising from a to b</source>
        <translation>Steigend von a bis b</translation>
    </message>
    <message>
        <source>Falling from c to d</source>
        <translation>Fallend von c bis d</translation>
    </message>
    <message>
        <source>Scores from membership 0 to 1:</source>
        <translation>Bewertungen von Zugehörigkeit 0 bis 1:</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>A row gives a value, or a range from (inclusive) to (exclusive) with either end open; the first row that matches gives the score.</source>
        <translation>Eine Zeile nennt einen Wert oder einen Bereich von (einschließlich) bis (ausschließlich), dessen Enden offen bleiben dürfen; die erste passende Zeile gibt die Bewertung.</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Score of other values:</source>
        <translation>Bewertung anderer Werte:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Layer: %1</source>
        <translation>Layer: %1</translation>
    </message>
    <message>
        <source>The scores are rounded to whole numbers and written to:</source>
        <translation>Die Bewertungen werden auf ganze Zahlen gerundet und geschrieben nach:</translation>
    </message>
    <message>
        <source>Add a raster layer to the map first: the distances are measured on its grid.</source>
        <translation>Fügen Sie der Karte zuerst einen Rasterlayer hinzu: die Entfernungen werden auf seinem Gitter gemessen.</translation>
    </message>
    <message>
        <source>Computing the raw values of %1…</source>
        <translation>Die Rohwerte von %1 werden berechnet…</translation>
    </message>
    <message>
        <source>Cell value</source>
        <translation>Zellwert</translation>
    </message>
    <message>
        <source>Slope (degrees)</source>
        <translation>Hangneigung (Grad)</translation>
    </message>
    <message>
        <source>Slope (percent)</source>
        <translation>Hangneigung (Prozent)</translation>
    </message>
    <message>
        <source>Distance (map units)</source>
        <translation>Entfernung (Karteneinheiten)</translation>
    </message>
    <message>
        <source>Computing the raw values was cancelled; change a setting to compute them again.</source>
        <translation>Die Berechnung der Rohwerte wurde abgebrochen; ändern Sie eine Einstellung, um sie erneut zu berechnen.</translation>
    </message>
    <message>
        <source>Row %1: give a number as the value and as its score.</source>
        <translation>Zeile %1: geben Sie eine Zahl als Wert und als seine Bewertung an.</translation>
    </message>
    <message>
        <source>Row %1: &quot;%2&quot; is no number.</source>
        <translation>Zeile %1: &quot;%2&quot; ist keine Zahl.</translation>
    </message>
    <message>
        <source>Score raster</source>
        <translation>Bewertungsraster</translation>
    </message>
    <message>
        <source>Give the file the scores are written to.</source>
        <translation>Geben Sie die Datei an, in die die Bewertungen geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 exists already. Replace it?</source>
        <translation>%1 gibt es schon. Ersetzen?</translation>
    </message>
    <message>
        <source>Writing the scores of %1…</source>
        <translation>Die Bewertungen von %1 werden geschrieben…</translation>
    </message>
    <message>
        <source>Writing the scores was cancelled; nothing was written.</source>
        <translation>Das Schreiben der Bewertungen wurde abgebrochen; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The score of other values &quot;%1&quot; is no number; write a number or nodata.</source>
        <translation>Die Bewertung anderer Werte &quot;%1&quot; ist keine Zahl; schreiben Sie eine Zahl oder nodata.</translation>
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
    <name>tavimo::app::RasterExport</name>
    <message>
        <source>The layer %1 cannot be exported: %2</source>
        <translation>Die Ebene %1 kann nicht exportiert werden: %2</translation>
    </message>
    <message>
        <source>%1 is the layer&apos;s own file. Choose another name for the copy.</source>
        <translation>%1 ist die eigene Datei der Ebene. Wählen Sie einen anderen Namen für die Kopie.</translation>
    </message>
    <message>
        <source>Cannot export %1 to %2: %3.</source>
        <translation>%1 kann nicht nach %2 exportiert werden: %3.</translation>
    </message>
    <message>
        <source>Cannot export %1 to %2: %3. Choose a folder you can write to.</source>
        <translation>%1 kann nicht nach %2 exportiert werden: %3. Wählen Sie einen Ordner, in den Sie schreiben können.</translation>
    </message>
</context>
<context>
    <name>tavimo::app::ScoreCurveView</name>
    <message>
        <source>No values to show</source>
        <translation>Keine Werte zum Anzeigen</translation>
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
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>--output needs a file name</source>
        <translation>--output braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not NAME=RASTER (for example R0=slope.tif)</source>
        <translation>&apos;%1&apos; ist nicht NAME=RASTER (zum Beispiel R0=slope.tif)</translation>
    </message>
    <message>
        <source>--output is required</source>
        <translation>--output ist erforderlich</translation>
    </message>
    <message>
        <source>no expression given</source>
        <translation>kein Ausdruck angegeben</translation>
    </message>
    <message>
        <source>no raster given: bind at least one as NAME=RASTER</source>
        <translation>kein Raster angegeben: binden Sie mindestens eines als NAME=RASTER</translation>
    </message>
    <message>
        <source>%1 already exists; add --overwrite to replace it</source>
        <translation>%1 existiert bereits; fügen Sie --overwrite hinzu, um es zu ersetzen</translation>
    </message>
    <message>
        <source>removed %1, left behind by an interrupted run</source>
        <translation>%1 entfernt, von einem unterbrochenen Lauf zurückgelassen</translation>
    </message>
    <message>
        <source>could not write to standard output; the results were written</source>
        <translation>konnte nicht auf die Standardausgabe schreiben; die Ergebnisse wurden geschrieben</translation>
    </message>
    <message>
        <source>could not write the output</source>
        <translation>konnte die Ausgabe nicht schreiben</translation>
    </message>
    <message>
        <source>one analysis file only; &apos;%1&apos; and &apos;%2&apos; were given</source>
        <translation>nur eine Analysedatei; &apos;%1&apos; und &apos;%2&apos; wurden angegeben</translation>
    </message>
    <message>
        <source>no analysis file given</source>
        <translation>keine Analysedatei angegeben</translation>
    </message>
    <message>
        <source>Wrote %1 (every cell is no-data)</source>
        <translation>%1 geschrieben (jede Zelle ist no-data)</translation>
    </message>
    <message>
        <source>Wrote %1 (minimum %2, maximum %3)</source>
        <translation>%1 geschrieben (Minimum %2, Maximum %3)</translation>
    </message>
    <message>
        <source>Wrote %1</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>Interrupted. Nothing was written.</source>
        <translation>Unterbrochen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>--format needs a value: summary, raw or json</source>
        <translation>--format braucht einen Wert: summary, raw oder json</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;; use summary, raw or json</source>
        <translation>unbekanntes Format &apos;%1&apos;; verwenden Sie summary, raw oder json</translation>
    </message>
    <message>
        <source>no matrix file given</source>
        <translation>keine Matrixdatei angegeben</translation>
    </message>
    <message>
        <source>--spread and --seed go with --samples N</source>
        <translation>--spread und --seed gehören zu --samples N</translation>
    </message>
    <message>
        <source>--samples does not go with --format raw; use summary or json</source>
        <translation>--samples passt nicht zu --format raw; verwenden Sie summary oder json</translation>
    </message>
    <message>
        <source>%1 holds a matrix of %2 criteria, %3 one of %4; the matrices of a group judge the same criteria</source>
        <translation>%1 enthält eine Matrix mit %2 Kriterien, %3 eine mit %4; die Matrizen einer Gruppe beurteilen dieselben Kriterien</translation>
    </message>
    <message>
        <source>the group of %1 matrices</source>
        <translation>die Gruppe der %1 Matrizen</translation>
    </message>
    <message>
        <source>give one output file</source>
        <translation>geben Sie eine Ausgabedatei an</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to %3, not &apos;%4&apos;</source>
        <translation>%1 nimmt eine ganze Zahl von %2 bis %3, nicht &apos;%4&apos;</translation>
    </message>
    <message>
        <source>%1 given twice (&apos;%2&apos; and &apos;%3&apos;); %4</source>
        <translation>%1 zweimal angegeben (&apos;%2&apos; und &apos;%3&apos;); %4</translation>
    </message>
    <message>
        <source>give it once</source>
        <translation>geben Sie es einmal an</translation>
    </message>
    <message>
        <source>%1 takes a whole number of scale steps from %2 to %3, not &apos;%4&apos;</source>
        <translation>%1 nimmt eine ganze Zahl von Skalenstufen von %2 bis %3, nicht &apos;%4&apos;</translation>
    </message>
    <message>
        <source>run with --overwrite</source>
        <translation>starten Sie mit --overwrite</translation>
    </message>
    <message>
        <source>%1 and %2 are the same file; give each person&apos;s matrix once</source>
        <translation>%1 und %2 sind dieselbe Datei; geben Sie die Matrix jeder Person nur einmal an</translation>
    </message>
    <message>
        <source>Usage: tavimo weights [--format summary|raw|json] [--samples N [--spread S] [--seed X]] FILE...

Computes the AHP weights of the criteria of a pairwise preference matrix: the
eigenvalues of the matrix, the eigenvector of its largest eigenvalue (λmax), the
criteria weights (that eigenvector divided by the sum of its components) and the
consistency ratio CR.

FILE holds a square matrix of 2 to 20 rows, one row per line: the cell in row i and
column j says how strongly criterion i is preferred to criterion j (Saaty&apos;s scale: 1 on
the diagonal, 1 to 9 and their reciprocals such as 1/3 elsewhere). Cells are separated
by commas, semicolons, tabs or spaces. A cell is a number written with &quot;.&quot; (such as 3,
0.25 or 2.5e-1) or a fraction a/b of two such numbers; every cell must lie on Saaty&apos;s
scale, from 1/9 (0.11 counts as 1/9) to 9. Blank lines and lines starting with # are
ignored. FILE is a UTF-8 text file of at most 4 MB; a folder, a device
or a named pipe is refused, and so is a row of more than 20 cells.

Several FILEs are the judgements of several people on the same criteria, counted
alike: each of their judgements is combined into one group matrix by the geometric
mean (which keeps the group matrix reciprocal), and the results are the group&apos;s. The
summary then adds each person&apos;s CR and their geometric compatibility with the group
(the mean squared logarithm of how far their judgements stand from the group&apos;s
weights: 0 when they agree; above 0.31 for 3 criteria, 0.35 for 4 and 0.37 for more,
they disagree more than a consistent judge would), and the group&apos;s consensus: the
weighted mean of those figures. The JSON adds &quot;people&quot; (&quot;name&quot;, &quot;weight&quot;,
&quot;weights&quot;, &quot;cr&quot;, &quot;eigenvector_converged&quot;, &quot;compatibility&quot;) and &quot;consensus&quot;.

Options:
  --format summary  (the default) one line per criterion with its weight, then λmax
                    and CR, to 4 decimals; when CR is above 0.1 a line recommends
                    revising the preference values, followed by the three changes
                    of one judgement to a value of the 1 to 9 scale that lower CR
                    most (&quot;Criterion 3 vs Criterion 7: 6 → 1/2 (CR 0.169 → 0.082)&quot;),
                    and when none of them reaches 0.1, the shortest sequence of up
                    to 5 changes, each the best next one, that does; a last line
                    says so when a printed weight may be wrong: the eigenvector did
                    not pass its accuracy test and the weights, checked by power
                    iteration, differ in a printed decimal
  --format raw      the 3n + 1 numbers of the result for n criteria, one per line, each
                    in the shortest form that reads back to the same double: the n
                    eigenvalues (real parts, in the order they were found, not sorted),
                    the n components of the eigenvector, the n weights, then CR
  --format json     one JSON object with &quot;eigenvalues&quot;, &quot;eigenvector&quot;, &quot;weights&quot;,
                    &quot;cr&quot;, &quot;lambda_max&quot; and &quot;eigenvector_converged&quot;, numbers in full
                    precision; eigenvector_converged is false when the eigenvector did
                    not pass its accuracy test: the eigenvector is then the closest
                    candidate found, not normalised, and the weights come from it;
                    &quot;suggestions&quot; and &quot;sequence&quot; are lists of those changes (empty
                    when CR is within 0.1), each {&quot;row&quot;, &quot;col&quot;, &quot;from&quot;, &quot;to&quot;,
                    &quot;cr&quot;}: rows and columns numbered from 1, the judgement before
                    and after, and the CR after the change (after every change up
                    to this one, in the sequence); suggestions best first
  --samples N       also sample the weights&apos; uncertainty: N reciprocal matrices (2 to
                    100000; 1000 is a good start) whose judgements above the diagonal
                    are each moved a whole number of steps along Saaty&apos;s 17-step scale
                    (1/9 ... 1/2, 1, 2 ... 9), drawn uniformly from -S to S and clamped
                    at 1/9 and 9; each matrix&apos;s weights are computed as above. The
                    summary then lists per criterion the mean weight, the interval from
                    the 5th to the 95th percentile and the share of the samples in which
                    the criterion&apos;s rank differs from its rank by the matrix&apos;s own
                    weights; json adds them as &quot;uncertainty&quot;. Not with --format raw
  --spread S        the most steps a judgement moves, 0 to 16 (default 1)
  --seed X          the samples&apos; seed, a whole number (default 1): the same seed gives
                    the same samples on every machine and any number of processors
  -h, --help        this text

Results go to standard output, errors to standard error, naming the file and, where it
applies, the line and column.

Exit status: 0 on success; 1 when the computation fails; 2 for a usage error, or a file
that is missing, unreadable or not a valid preference matrix (not square, fewer than 2
or more than 20 rows, or a cell that is not a number from 1/9 to 9).
</source>
        <translation>Aufruf: tavimo weights [--format summary|raw|json] [--samples N [--spread S] [--seed X]] FILE...

Berechnet die AHP-Gewichte der Kriterien einer paarweisen Präferenzmatrix: die
Eigenwerte der Matrix, den Eigenvektor ihres größten Eigenwerts (λmax), die
Kriteriengewichte (dieser Eigenvektor geteilt durch die Summe seiner Komponenten) und
das Konsistenzverhältnis CR.

FILE enthält eine quadratische Matrix von 2 bis 20 Zeilen, eine Zeile je Textzeile: die
Zelle in Zeile i und Spalte j sagt, wie stark Kriterium i Kriterium j vorgezogen wird
(Saatys Skala: 1 auf der Diagonale, 1 bis 9 und ihre Kehrwerte wie 1/3 sonst). Zellen
sind durch Kommas, Semikolons, Tabulatoren oder Leerzeichen getrennt. Eine Zelle ist eine
Zahl mit &quot;.&quot; (wie 3, 0.25 oder 2.5e-1) oder ein Bruch a/b zweier solcher Zahlen; jede
Zelle muss auf Saatys Skala liegen, von 1/9 (0.11 zählt als 1/9) bis 9. Leere Zeilen und
Zeilen, die mit # beginnen, werden übergangen. FILE ist eine UTF-8-Textdatei von
höchstens 4 MB; ein Ordner, ein Gerät oder eine benannte Pipe wird abgelehnt, ebenso
eine Zeile mit mehr als 20 Zellen.

Mehrere FILEs sind die Urteile mehrerer Personen über dieselben Kriterien, gleich
gezählt: jedes ihrer Urteile wird mit dem geometrischen Mittel zu einer Gruppenmatrix
zusammengefasst (das hält die Gruppenmatrix reziprok), und die Ergebnisse sind die der
Gruppe. Die Zusammenfassung nennt dann das CR jeder Person und ihre geometrische
Kompatibilität mit der Gruppe (der mittlere quadrierte Logarithmus des Abstands ihrer
Urteile von den Gewichten der Gruppe: 0, wenn sie übereinstimmen; über 0.31 bei 3
Kriterien, 0.35 bei 4 und 0.37 bei mehr weichen sie stärker ab, als ein konsistenter
Beurteiler es täte), und den Konsens der Gruppe: das gewichtete Mittel dieser Werte. Das
JSON ergänzt &quot;people&quot; (&quot;name&quot;, &quot;weight&quot;, &quot;weights&quot;, &quot;cr&quot;, &quot;eigenvector_converged&quot;,
&quot;compatibility&quot;) und &quot;consensus&quot;.

Optionen:
  --format summary  (Vorgabe) eine Zeile je Kriterium mit seinem Gewicht, dann λmax
                    und CR, auf 4 Nachkommastellen; liegt CR über 0.1, empfiehlt eine
                    Zeile, die Präferenzwerte zu überarbeiten, gefolgt von den drei
                    Änderungen eines Urteils auf einen Wert der Skala 1 bis 9, die CR
                    am stärksten senken
                    (&quot;Kriterium 3 vs Kriterium 7: 6 → 1/2 (CR 0.169 → 0.082)&quot;),
                    und wenn keine davon 0.1 erreicht, die kürzeste Folge von bis zu
                    5 Änderungen, jede die beste nächste, die es erreicht; eine letzte
                    Zeile sagt es, wenn ein ausgegebenes Gewicht falsch sein kann: der
                    Eigenvektor hat seine Genauigkeitsprüfung nicht bestanden, und die
                    Gewichte weichen, per Potenziteration geprüft, in einer
                    ausgegebenen Nachkommastelle ab
  --format raw      die 3n + 1 Zahlen des Ergebnisses für n Kriterien, eine je Zeile,
                    jede in der kürzesten Form, die zum selben double zurückgelesen wird:
                    die n Eigenwerte (Realteile, in der Reihenfolge ihres Findens, nicht
                    sortiert), die n Komponenten des Eigenvektors, die n Gewichte, dann CR
  --format json     ein JSON-Objekt mit &quot;eigenvalues&quot;, &quot;eigenvector&quot;, &quot;weights&quot;,
                    &quot;cr&quot;, &quot;lambda_max&quot; und &quot;eigenvector_converged&quot;, Zahlen in voller
                    Genauigkeit; eigenvector_converged ist false, wenn der Eigenvektor
                    seine Genauigkeitsprüfung nicht bestanden hat: der Eigenvektor ist
                    dann der nächste gefundene Kandidat, nicht normiert, und die Gewichte
                    stammen von ihm; &quot;suggestions&quot; und &quot;sequence&quot; sind Listen dieser
                    Änderungen (leer, wenn CR höchstens 0.1 ist), jede {&quot;row&quot;, &quot;col&quot;,
                    &quot;from&quot;, &quot;to&quot;, &quot;cr&quot;}: Zeilen und Spalten ab 1 gezählt, das Urteil
                    vorher und nachher und das CR nach der Änderung (in der Folge nach
                    jeder Änderung bis zu dieser); Vorschläge die besten zuerst
  --samples N       auch die Unsicherheit der Gewichte abtasten: N reziproke Matrizen
                    (2 bis 100000; 1000 ist ein guter Anfang), deren Urteile oberhalb
                    der Diagonale jeweils um eine ganze Zahl von Stufen auf Saatys
                    17-stufiger Skala (1/9 ... 1/2, 1, 2 ... 9) verschoben werden,
                    gleichverteilt gezogen von -S bis S und bei 1/9 und 9 begrenzt; die
                    Gewichte jeder Matrix werden wie oben berechnet. Die Zusammenfassung
                    nennt dann je Kriterium das mittlere Gewicht, das Intervall vom 5.
                    bis zum 95. Perzentil und den Anteil der Stichproben, in denen sich
                    der Rang des Kriteriums von seinem Rang nach den Gewichten der Matrix
                    selbst unterscheidet; json ergänzt sie als &quot;uncertainty&quot;. Nicht mit
                    --format raw
  --spread S        die meisten Stufen, um die sich ein Urteil verschiebt, 0 bis 16
                    (Vorgabe 1)
  --seed X          der Startwert der Stichproben, eine ganze Zahl (Vorgabe 1): derselbe
                    Startwert ergibt dieselben Stichproben auf jedem Rechner und bei jeder
                    Zahl von Prozessoren
  -h, --help        dieser Text

Ergebnisse gehen auf die Standardausgabe, Fehler auf die Standardfehlerausgabe, mit dem
Namen der Datei und, wo es zutrifft, der Zeile und Spalte.

Rückgabewert: 0 bei Erfolg; 1, wenn die Berechnung fehlschlägt; 2 bei einem
Aufruffehler oder einer Datei, die fehlt, nicht lesbar ist oder keine gültige
Präferenzmatrix ist (nicht quadratisch, weniger als 2 oder mehr als 20 Zeilen, oder eine
Zelle, die keine Zahl von 1/9 bis 9 ist).
</translation>
    </message>
    <message>
        <source>Usage: tavimo calc --output OUT.tif [--threads N] [--overwrite] [--co KEY=VALUE]... [--cog]
                   [--no-overviews] EXPRESSION NAME=RASTER...

Evaluates a map algebra expression cell by cell over rasters that lie on one grid and
writes the result as a new GeoTIFF, for example:

  tavimo calc --output suit.tif &quot; [R0] * 0.6 + [R1] * 0.4 &quot; R0=slope.tif R1=landuse.tif

Each NAME=RASTER binds band 1 of a raster (any format GDAL reads, integer or real cells)
under a name that the expression writes in brackets: [R0]. The expression takes numbers
written with &quot;.&quot; and an optional exponent (0.25, 2.5e-1), + - * /, unary minus,
parentheses, the comparisons &lt; &lt;= &gt; &gt;= == != (1 where true, 0 where not), nodata, and
the functions:

  min(a, b, ...), max(a, b, ...)     the smallest, the largest value
  if(condition, then, else)          then where the condition is not 0, else where it is
  round(x)                           the nearest whole number, halves away from zero
  fuzzy_linear(x, a, b, c, d)        fuzzy membership 0..1 rising from a to b, 1 from b to c,
  fuzzy_linear_rising(x, a, b)       falling from c to d; also fuzzy_sigmoidal... and
  fuzzy_linear_falling(x, c, d)      fuzzy_jshaped... in place of fuzzy_linear...
  piecewise(x, x1, s1, x2, s2, ...)  straight lines between points, flat beyond the ends
  reclass(x, row, ...)               the score of the first row that matches: value(v, s),
                                     range(from, to, s) (from inclusive, to exclusive),
                                     at_least(from, s), below(to, s); a last other(s)
                                     for the rest (default: no-data)

Every raster must have the size, cell size, origin and spatial reference of the first;
nothing is resampled.

The result is computed in double precision and stored as Float32 in tiles of 256 x 256,
DEFLATE-compressed, with internal overviews (averaged), the georeferencing of the first
raster and the no-data value -3.4028234663852886e+38. A cell
is no-data where any raster read is no-data (in if(), only the branch taken is read), and
where the result is not a finite number
within the range of Float32 (a division by zero, an overflow). Its minimum, maximum, mean
and standard deviation are stored with the file.

Options:
  --output OUT.tif  the file to write (required, once), named .tif or .tiff; it is
                    written under a temporary name beside it and appears only when
                    complete; a folder is refused
  --overwrite       replace OUT.tif if it exists, in one step; without it an existing
                    file is refused
  --threads N       work on N threads (default: one per processor core)
  --co KEY=VALUE    a GeoTIFF creation option as GDAL&apos;s tools spell it, over the defaults,
                    for example --co COMPRESS=ZSTD --co ZSTD_LEVEL=1, --co COMPRESS=NONE,
                    --co PREDICTOR=3, --co ZLEVEL=6, --co BLOCKXSIZE=512 (square tiles, 64
                    to 1024); may be repeated; with --cog, the COG driver&apos;s options
                    (BLOCKSIZE, LEVEL, ...); ZSTD without ZSTD_LEVEL is GDAL&apos;s level 9, slower
                    and far larger in memory
  --cog             write a cloud-optimised GeoTIFF, through GDAL&apos;s COG driver
  --no-overviews    leave out the internal overviews (--overviews: build them, the default)
  -h, --help        this text

On success the path of the result goes to standard output, then its minimum and maximum.
A progress bar is shown on a terminal; Ctrl-C stops the work and leaves nothing behind.

Exit status: 0 on success (also when standard output cannot be written: the result is
on disk, and a warning says so); 2 for a usage error or an input that is refused (a bad
expression, rasters on different grids, a raster that cannot be read, an output that
may not be written there); 1 when the calculation fails part-way or is interrupted.
The message says why; nothing is written.
</source>
        <translation>Aufruf: tavimo calc --output OUT.tif [--threads N] [--overwrite] [--co KEY=VALUE]... [--cog]
                    [--no-overviews] EXPRESSION NAME=RASTER...

Wertet einen Kartenalgebra-Ausdruck Zelle für Zelle über Raster auf einem Gitter aus und
schreibt das Ergebnis als neues GeoTIFF, zum Beispiel:

  tavimo calc --output suit.tif &quot; [R0] * 0.6 + [R1] * 0.4 &quot; R0=slope.tif R1=landuse.tif

Jedes NAME=RASTER bindet Band 1 eines Rasters (jedes Format, das GDAL liest, ganzzahlige
oder reelle Zellen) unter einem Namen, den der Ausdruck in Klammern schreibt: [R0]. Der
Ausdruck nimmt Zahlen mit &quot;.&quot; und wahlweise einem Exponenten (0.25, 2.5e-1), + - * /,
unäres Minus, Klammern, die Vergleiche &lt; &lt;= &gt; &gt;= == != (1, wo sie zutreffen, sonst 0),
nodata und die Funktionen:

  min(a, b, ...), max(a, b, ...)     der kleinste, der größte Wert
  if(condition, then, else)          then, wo die Bedingung nicht 0 ist, sonst else
  round(x)                           die nächste ganze Zahl, Hälften von null weg gerundet
  fuzzy_linear(x, a, b, c, d)        unscharfe Zugehörigkeit 0..1, steigend von a bis b, 1 von
  fuzzy_linear_rising(x, a, b)       b bis c, fallend von c bis d; ebenso fuzzy_sigmoidal...
  fuzzy_linear_falling(x, c, d)      und fuzzy_jshaped... anstelle von fuzzy_linear...
  piecewise(x, x1, s1, x2, s2, ...)  Geraden zwischen Punkten, flach jenseits der Enden
  reclass(x, row, ...)               die Bewertung der ersten passenden Zeile: value(v, s),
                                     range(from, to, s) (from einschließlich, to
                                     ausschließlich), at_least(from, s), below(to, s); ein
                                     letztes other(s) für den Rest (Vorgabe: no-data)

Jedes Raster muss Größe, Zellgröße, Ursprung und Koordinatensystem des ersten haben; es
wird nichts neu abgetastet.

Das Ergebnis wird in doppelter Genauigkeit berechnet und als Float32 in Kacheln von
256 x 256 gespeichert, DEFLATE-komprimiert, mit internen Übersichten (gemittelt), der
Georeferenzierung des ersten Rasters und dem no-data-Wert -3.4028234663852886e+38. Eine
Zelle ist no-data, wo ein gelesenes Raster no-data ist (in if() wird nur der gewählte Zweig
gelesen) und wo das Ergebnis keine endliche
Zahl im Wertebereich von Float32 ist (eine Division durch null, ein Überlauf). Minimum,
Maximum, Mittel und Standardabweichung werden mit der Datei gespeichert.

Optionen:
  --output OUT.tif  die zu schreibende Datei (erforderlich, einmal), mit .tif oder .tiff
                    benannt; sie wird unter einem vorläufigen Namen daneben geschrieben
                    und erscheint erst, wenn sie vollständig ist; ein Ordner wird
                    abgelehnt
  --overwrite       OUT.tif ersetzen, wenn es existiert, in einem Schritt; ohne diese
                    Option wird eine vorhandene Datei abgelehnt
  --threads N       auf N Threads arbeiten (Vorgabe: einer je Prozessorkern)
  --co KEY=VALUE    eine GeoTIFF-Erstellungsoption, wie GDALs Werkzeuge sie schreiben,
                    über den Vorgaben, zum Beispiel --co COMPRESS=ZSTD --co ZSTD_LEVEL=1,
                    --co COMPRESS=NONE, --co PREDICTOR=3, --co ZLEVEL=6, --co BLOCKXSIZE=512
                    (quadratische Kacheln, 64 bis 1024); kann wiederholt werden; mit --cog
                    die Optionen des COG-Treibers (BLOCKSIZE, LEVEL, ...); ZSTD ohne
                    ZSTD_LEVEL ist GDALs Stufe 9, langsamer und weit größer im Speicher
  --cog             ein Cloud-optimiertes GeoTIFF schreiben, über GDALs COG-Treiber
  --no-overviews    die internen Übersichten weglassen (--overviews: sie erstellen, die
                    Vorgabe)
  -h, --help        dieser Text

Bei Erfolg geht der Pfad des Ergebnisses auf die Standardausgabe, dann sein Minimum und
Maximum. Auf einem Terminal wird ein Fortschrittsbalken gezeigt; Strg-C beendet die
Arbeit und lässt nichts zurück.

Rückgabewert: 0 bei Erfolg (auch wenn die Standardausgabe nicht geschrieben werden kann:
das Ergebnis liegt auf der Platte, und eine Warnung sagt es); 2 bei einem Aufruffehler
oder einer abgelehnten Eingabe (ein fehlerhafter Ausdruck, Raster auf verschiedenen
Gittern, ein Raster, das sich nicht lesen lässt, eine Ausgabe, die dort nicht
geschrieben werden darf); 1, wenn die Berechnung mittendrin fehlschlägt oder
unterbrochen wird. Die Meldung sagt, warum; es wird nichts geschrieben.
</translation>
    </message>
    <message>
        <source>Usage: tavimo run [--format summary|json] [--overwrite] [--threads N] [--quiet]
                  [--allow-network] ANALYSIS.json

Runs a whole AHP analysis from one file, without a display, as the AHP wizard runs it:
the criteria weights from pairwise judgements (the eigenvector of the preference
matrix&apos;s largest eigenvalue λmax, normalised to sum 1) and the consistency ratio CR,
then the weighted sum of the criteria rasters as a new GeoTIFF, with the wizard&apos;s
report and a quicklook picture if asked for.

ANALYSIS.json:

  {
    &quot;criteria&quot;: [
      {&quot;descriptor&quot;: &quot;slope&quot;,   &quot;raster&quot;: &quot;slope_r.tif&quot;},
      {&quot;descriptor&quot;: &quot;landuse&quot;, &quot;raster&quot;: &quot;land_r.tif&quot;}
    ],
    &quot;judgements&quot;: {&quot;pairs&quot;: [{&quot;row&quot;: &quot;slope&quot;, &quot;col&quot;: &quot;landuse&quot;, &quot;value&quot;: 3}]},
    &quot;output&quot;: {&quot;raster&quot;: &quot;suitability.tif&quot;, &quot;report&quot;: &quot;suitability.txt&quot;,
               &quot;quicklook&quot;: &quot;suitability.png&quot;}
  }

  criteria    2 to 20 criteria, each a descriptor of its own (its name in the report)
              and an integer (classified) raster; all rasters on one grid (size, cell
              size, origin and spatial reference), nothing is resampled; of a raster
              with several bands, band 1 is used (the run says &quot;band 1 of N&quot;);
              descriptors that differ only by surrounding blanks or Unicode form
              (composed or combining accents) are the same criterion, case counts
  judgements  either &quot;pairs&quot;: one judgement for every pair of criteria, in either
              orientation: row is value times as important as col (Saaty&apos;s 1 to 9, a
              reciprocal such as 0.2, or a fraction such as &quot;1/5&quot;); as in the wizard&apos;s
              grid the value is held in single precision, a value above 9 counts as 9
              and one below 1/9 as 1/9 (with a warning), and the mirror cell gets the
              reciprocal rounded to four decimals;
              or &quot;matrix&quot;: the whole n x n matrix, row by row, numbers or fractions
              &quot;a/b&quot;, 1 (or null) on the diagonal, used as written; every value must
              lie on Saaty&apos;s scale, from 1/9 (0.11 counts as 1/9) to 9
  output      &quot;raster&quot;: the result, a Float32 GeoTIFF named .tif or .tiff; optional
              &quot;report&quot;: the report
              the wizard writes (its layer column holds each raster&apos;s file name
              without extension); optional &quot;quicklook&quot;: a PNG of the result drawn from
              red at its minimum to green at its maximum, with a legend

  standardise optional, per criterion: how its raster&apos;s raw values (metres, degrees,
              codes; real cells allowed) become scores, computed in the same pass as
              the weighted sum, without an intermediate file, and described in a last
              section of the report:
                &quot;standardise&quot;: {&quot;fuzzy&quot;: {&quot;shape&quot;: &quot;sigmoidal&quot;, &quot;rising&quot;: [a, b],
                  &quot;falling&quot;: [c, d]}, &quot;range&quot;: [1, 5]}
              a membership 0..1 (&quot;linear&quot;, &quot;sigmoidal&quot; or &quot;j-shaped&quot;) rising from a to
              b, 1 from b to c, falling from c to d, either part may be left out,
              &quot;range&quot; maps 0..1 onto low..high;
                &quot;standardise&quot;: {&quot;reclass&quot;: {&quot;table&quot;: [{&quot;value&quot;: 1, &quot;score&quot;: 5},
                  {&quot;from&quot;: 2, &quot;to&quot;: 4, &quot;score&quot;: 3}], &quot;other&quot;: &quot;nodata&quot;}}
              the first row that matches (from inclusive, to exclusive, either end may be
              left out), &quot;other&quot; for the rest: a score or &quot;nodata&quot; (the default);
                &quot;standardise&quot;: {&quot;piecewise&quot;: [[0, 1], [10, 5], [20, 3]]}
              straight lines between points of ascending x, flat beyond the ends.
              When standardised criteria end on different scales, the run warns.
              Instead of &quot;raster&quot;, a criterion may be made by GDAL from raw sources:
              &quot;resample&quot;: &quot;nearest&quot;|&quot;bilinear&quot;|&quot;cubic&quot;|&quot;average&quot;|&quot;mode&quot; warps a
              raster on another grid onto the study grid; &quot;slope&quot;: {&quot;dem&quot;: FILE,
              &quot;units&quot;: &quot;degrees&quot;|&quot;percent&quot;} (Horn, edges computed, then bilinear onto
              the study grid); &quot;distance&quot;: {&quot;features&quot;: FILE, &quot;layer&quot;: NAME,
              &quot;where&quot;: FILTER} (every touched cell burnt, then the proximity in
              georeferenced units); both need a &quot;standardise&quot;. The study grid is
              that of &quot;grid&quot;: {&quot;like&quot;: FILE}, else of the first plain raster.

  sensitivity optional: how far the weights and the result could move if each
              judgement were up to &quot;spread&quot; steps different on Saaty&apos;s 17-step scale
              (1/9 ... 1/2, 1, 2 ... 9): &quot;samples&quot; perturbed matrices (default 1000),
              each judgement moved by a whole number of steps drawn uniformly from
              -spread to spread (default 1) and clamped at 1/9 and 9, from &quot;seed&quot;
              (default 1; the same seed gives the same samples everywhere); or, for a
              group, &quot;source&quot;: &quot;group&quot;: each person&apos;s own weights are the samples.
              The weights&apos;
              mean, 5-95 % interval and rank changes go to standard output and to a
              last section of the report. &quot;outputs&quot; may name Float32 and Byte GeoTIFFs:
              &quot;deviation&quot;, the standard deviation of the result over the samples (also
              drawn beside the result in the quicklook); &quot;sensitivity&quot;, per cell the
              criterion whose weight moves the result most (1 for the first criterion,
              0 where none does), named in its attribute table; &quot;exceedance&quot;, the
              share of the samples whose result is above &quot;threshold&quot;, counted sample
              by sample:
                &quot;sensitivity&quot;: {&quot;samples&quot;: 1000, &quot;spread&quot;: 1, &quot;seed&quot;: 1,
                  &quot;threshold&quot;: 3.5, &quot;outputs&quot;: {&quot;deviation&quot;: &quot;suitability_sd.tif&quot;,
                  &quot;sensitivity&quot;: &quot;suitability_class.tif&quot;,
                  &quot;exceedance&quot;: &quot;suitability_p.tif&quot;}}

Paths are relative to the folder of ANALYSIS.json unless absolute. A criterion&apos;s raster
may be a GDAL virtual path such as &quot;/vsizip/crit.zip/slope.tif&quot;: it is kept as written,
only a relative archive is taken from that folder. Paths GDAL would fetch from a server
(http://, /vsicurl/, /vsis3/ and the like) are refused unless --allow-network is given,
because an analysis file may come from someone else. Outputs are files in a folder.
ANALYSIS.json is a UTF-8 text file of at most 4 MB (a folder, a device or a named pipe
is refused) and gives each field once. Numbers in the report are written with &quot;.&quot;
whatever the locale.

Everything is checked before a cell is read: the file, every field, the rasters, the
judgements and the output folders. Outputs are written under temporary names and appear
together only when all are complete: a failed run leaves nothing behind.

Options:
  --format F    summary (the default): the text below; json: one JSON document (below)
  --overwrite   replace outputs that exist already; without it they are refused
  --threads N   compute the result on N threads (default: one per processor core)
  --quiet       print no weights, paths or progress bar; warnings and errors only
  --allow-network  let criteria rasters be read from a server (URLs, /vsicurl/, ...)
  -h, --help    this text

The weights, λmax and CR go to standard output (when CR is above 0.1, with the advice
to revise the judgements and the changes of one judgement that lower CR most, as
&apos;tavimo weights&apos; gives them), then the paths written. A progress bar is shown on a
terminal; Ctrl-C stops the work and leaves nothing behind.

With --format json, standard output holds one JSON document instead, UTF-8 (bytes of a name
that are not UTF-8 become U+FFFD), printed once every output is in place: &quot;analysis&quot; (the
file), the fields of &apos;tavimo weights --format json&apos; (&quot;eigenvalues&quot;, &quot;eigenvector&quot;,
&quot;weights&quot;, &quot;cr&quot;, &quot;lambda_max&quot;, &quot;eigenvector_converged&quot;, &quot;suggestions&quot;, &quot;sequence&quot;;
&quot;people&quot; and &quot;consensus&quot; for a group; &quot;uncertainty&quot; with &quot;sensitivity&quot;), &quot;ci&quot;
((λmax - n) / (n - 1)), &quot;criteria&quot; (each &quot;descriptor&quot;, &quot;weight&quot;, &quot;source&quot;: raster,
slope or distance, &quot;file&quot; as written, &quot;resample&quot;, &quot;units&quot;, &quot;layer&quot;, &quot;where&quot;, and
&quot;standardise&quot;: null or {&quot;method&quot;, &quot;description&quot;, &quot;scale&quot;}), &quot;combination&quot;
({&quot;method&quot;}, with &quot;alpha&quot; and &quot;orness&quot; for owa), &quot;constraints&quot; (their number),
&quot;result&quot; ({&quot;raster&quot;, &quot;minimum&quot;, &quot;maximum&quot;, &quot;valid_cells&quot;}), &quot;outputs&quot; (each
{&quot;field&quot;, &quot;path&quot;}), &quot;classes&quot; (null or {&quot;method&quot;, &quot;breaks&quot;, &quot;table&quot;: per class
&quot;class&quot;, &quot;label&quot;, &quot;lower&quot;, &quot;upper&quot;, &quot;cells&quot;, &quot;hectares&quot;,
&quot;percent_of_studied_area&quot;; &quot;studied&quot;, &quot;excluded&quot;, &quot;no_data&quot; and &quot;grid&quot; as {&quot;cells&quot;,
&quot;hectares&quot;}}) and &quot;sites&quot; (null or {&quot;class&quot;, &quot;above&quot;, &quot;minimum_hectares&quot;, &quot;found&quot;:
each &quot;rank&quot;, &quot;hectares&quot;, &quot;cells&quot;, &quot;mean_score&quot;, &quot;best_score&quot; and, with a deviation
map, &quot;mean_deviation&quot;}). Warnings, errors and the progress bar stay on standard error;
--quiet then leaves out only the progress bar.

Exit status: 0 on success; 2 for a usage error or an analysis that is refused (the
message names the file and the field, the pair or the two rasters that differ), also
when a raster turns out unreadable or an output may not be written there; 1 when the
computation or the writing fails part-way or is interrupted (nothing is written).
</source>
        <translation>Aufruf: tavimo run [--format summary|json] [--overwrite] [--threads N] [--quiet]
                  [--allow-network] ANALYSIS.json

Führt eine ganze AHP-Analyse aus einer Datei aus, ohne Anzeige, wie der AHP-Assistent
sie ausführt: die Kriteriengewichte aus paarweisen Urteilen (der Eigenvektor zum größten
Eigenwert λmax der Präferenzmatrix, auf die Summe 1 normiert) und das
Konsistenzverhältnis CR, dann die gewichtete Summe der Kriterienraster als neues GeoTIFF,
mit dem Bericht des Assistenten und einem Vorschaubild, wenn verlangt.

ANALYSIS.json:

  {
    &quot;criteria&quot;: [
      {&quot;descriptor&quot;: &quot;slope&quot;,   &quot;raster&quot;: &quot;slope_r.tif&quot;},
      {&quot;descriptor&quot;: &quot;landuse&quot;, &quot;raster&quot;: &quot;land_r.tif&quot;}
    ],
    &quot;judgements&quot;: {&quot;pairs&quot;: [{&quot;row&quot;: &quot;slope&quot;, &quot;col&quot;: &quot;landuse&quot;, &quot;value&quot;: 3}]},
    &quot;output&quot;: {&quot;raster&quot;: &quot;suitability.tif&quot;, &quot;report&quot;: &quot;suitability.txt&quot;,
               &quot;quicklook&quot;: &quot;suitability.png&quot;}
  }

  criteria    2 bis 20 Kriterien, jedes mit einem eigenen Bezeichner (sein Name im
              Bericht) und einem ganzzahligen (klassifizierten) Raster; alle Raster auf
              einem Gitter (Größe, Zellgröße, Ursprung und Koordinatensystem), es wird
              nichts neu abgetastet; von einem Raster mit mehreren Bändern wird Band 1
              verwendet (der Lauf meldet &quot;Band 1 von N&quot;); Bezeichner, die sich nur durch
              umgebende Leerzeichen oder die Unicode-Form (zusammengesetzte oder
              kombinierende Akzente) unterscheiden, sind dasselbe Kriterium,
              Groß- und Kleinschreibung zählt
  judgements  entweder &quot;pairs&quot;: ein Urteil für jedes Paar von Kriterien, in beliebiger
              Richtung: row ist value-mal so wichtig wie col (Saatys 1 bis 9, ein
              Kehrwert wie 0.2 oder ein Bruch wie &quot;1/5&quot;); wie im Raster des Assistenten
              wird der Wert in einfacher Genauigkeit gehalten, ein Wert über 9 zählt als
              9 und einer unter 1/9 als 1/9 (mit einer Warnung), und die Spiegelzelle
              erhält den Kehrwert, auf vier Nachkommastellen gerundet;
              oder &quot;matrix&quot;: die ganze n x n-Matrix, Zeile für Zeile, Zahlen oder
              Brüche &quot;a/b&quot;, 1 (oder null) auf der Diagonale, so verwendet, wie
              geschrieben; jeder Wert muss auf Saatys Skala liegen, von 1/9 (0.11 zählt
              als 1/9) bis 9
  output      &quot;raster&quot;: das Ergebnis, ein Float32-GeoTIFF mit .tif oder .tiff benannt;
              wahlweise &quot;report&quot;: der Bericht,
              den der Assistent schreibt (seine Ebenenspalte enthält den Dateinamen
              jedes Rasters ohne Endung); wahlweise &quot;quicklook&quot;: ein PNG des Ergebnisses,
              von Rot am Minimum bis Grün am Maximum gezeichnet, mit einer Legende

  standardise wahlweise, je Kriterium: wie die Rohwerte seines Rasters (Meter, Grad, Codes;
              reelle Zellen erlaubt) zu Bewertungen werden, berechnet im selben Durchgang wie
              die gewichtete Summe, ohne Zwischendatei, und in einem letzten Abschnitt des
              Berichts beschrieben:
                &quot;standardise&quot;: {&quot;fuzzy&quot;: {&quot;shape&quot;: &quot;sigmoidal&quot;, &quot;rising&quot;: [a, b],
                  &quot;falling&quot;: [c, d]}, &quot;range&quot;: [1, 5]}
              eine Zugehörigkeit 0..1 (&quot;linear&quot;, &quot;sigmoidal&quot; oder &quot;j-shaped&quot;), steigend
              von a bis b, 1 von b bis c, fallend von c bis d, jeder Teil kann fehlen;
              &quot;range&quot; bildet 0..1 auf low..high ab;
                &quot;standardise&quot;: {&quot;reclass&quot;: {&quot;table&quot;: [{&quot;value&quot;: 1, &quot;score&quot;: 5},
                  {&quot;from&quot;: 2, &quot;to&quot;: 4, &quot;score&quot;: 3}], &quot;other&quot;: &quot;nodata&quot;}}
              die erste passende Zeile (from einschließlich, to ausschließlich, jedes Ende
              kann fehlen), &quot;other&quot; für den Rest: eine Bewertung oder &quot;nodata&quot; (Vorgabe);
                &quot;standardise&quot;: {&quot;piecewise&quot;: [[0, 1], [10, 5], [20, 3]]}
              Geraden zwischen Punkten mit aufsteigendem x, flach jenseits der Enden.
              Enden standardisierte Kriterien auf verschiedenen Skalen, warnt der Lauf.
              Statt &quot;raster&quot; kann GDAL ein Kriterium aus Rohdaten machen:
              &quot;resample&quot;: &quot;nearest&quot;|&quot;bilinear&quot;|&quot;cubic&quot;|&quot;average&quot;|&quot;mode&quot; projiziert
              ein Raster auf einem anderen Gitter auf das Gitter der Studie um; &quot;slope&quot;:
              {&quot;dem&quot;: FILE, &quot;units&quot;: &quot;degrees&quot;|&quot;percent&quot;} (Horn, Ränder berechnet, dann
              bilinear auf das Gitter der Studie); &quot;distance&quot;: {&quot;features&quot;: FILE, &quot;layer&quot;:
              NAME, &quot;where&quot;: FILTER} (jede berührte Zelle gebrannt, dann die Entfernung in
              georeferenzierten Einheiten); beide brauchen ein &quot;standardise&quot;. Das Gitter der
              Studie ist das von &quot;grid&quot;: {&quot;like&quot;: FILE}, sonst das des ersten Rasters.

  sensitivity wahlweise: wie weit sich die Gewichte und das Ergebnis verschieben
              könnten, wenn jedes Urteil um bis zu &quot;spread&quot; Stufen auf Saatys
              17-stufiger Skala (1/9 ... 1/2, 1, 2 ... 9) anders wäre: &quot;samples&quot;
              gestörte Matrizen (Vorgabe 1000), jedes Urteil um eine ganze Zahl von
              Stufen verschoben, gleichverteilt gezogen von -spread bis spread (Vorgabe
              1) und bei 1/9 und 9 begrenzt, ab &quot;seed&quot; (Vorgabe 1; derselbe Startwert
              ergibt überall dieselben Stichproben); oder, für eine Gruppe,
              &quot;source&quot;: &quot;group&quot;: die eigenen Gewichte jeder Person sind die Stichproben.
              Mittel, 5-95-%-Intervall und Rangwechsel der Gewichte gehen auf die
              Standardausgabe und in einen letzten Abschnitt des Berichts. &quot;outputs&quot;
              kann Float32- und Byte-GeoTIFFs nennen: &quot;deviation&quot;, die
              Standardabweichung des Ergebnisses über die Stichproben (auch im
              Vorschaubild neben dem Ergebnis gezeichnet); &quot;sensitivity&quot;, je Zelle das
              Kriterium, dessen Gewicht das Ergebnis am stärksten bewegt (1 für das
              erste Kriterium, 0, wo keines es tut), in seiner Attributtabelle benannt;
              &quot;exceedance&quot;, der Anteil der Stichproben, deren Ergebnis über
              &quot;threshold&quot; liegt, Stichprobe für Stichprobe gezählt:
                &quot;sensitivity&quot;: {&quot;samples&quot;: 1000, &quot;spread&quot;: 1, &quot;seed&quot;: 1,
                  &quot;threshold&quot;: 3.5, &quot;outputs&quot;: {&quot;deviation&quot;: &quot;suitability_sd.tif&quot;,
                  &quot;sensitivity&quot;: &quot;suitability_class.tif&quot;,
                  &quot;exceedance&quot;: &quot;suitability_p.tif&quot;}}

Pfade sind relativ zum Ordner von ANALYSIS.json, wenn nicht absolut. Das Raster eines
Kriteriums darf ein virtueller GDAL-Pfad wie &quot;/vsizip/crit.zip/slope.tif&quot; sein: er wird
so gehalten, wie geschrieben, nur ein relatives Archiv wird aus diesem Ordner genommen.
Pfade, die GDAL von einem Server holen würde (http://, /vsicurl/, /vsis3/ und
dergleichen), werden abgelehnt, wenn nicht --allow-network angegeben ist, denn eine
Analysedatei kann von jemand anderem stammen. Ausgaben sind Dateien in einem Ordner.
ANALYSIS.json ist eine UTF-8-Textdatei von höchstens 4 MB (ein Ordner, ein Gerät oder
eine benannte Pipe wird abgelehnt) und nennt jedes Feld einmal. Zahlen im Bericht werden
unabhängig von der Spracheinstellung mit &quot;.&quot; geschrieben.

Alles wird geprüft, bevor eine Zelle gelesen wird: die Datei, jedes Feld, die Raster, die
Urteile und die Ausgabeordner. Ausgaben werden unter vorläufigen Namen geschrieben und
erscheinen erst gemeinsam, wenn alle vollständig sind: ein fehlgeschlagener Lauf lässt
nichts zurück.

Optionen:
  --format F    summary (Vorgabe): der Text unten; json: ein JSON-Dokument (unten)
  --overwrite   bereits vorhandene Ausgaben ersetzen; ohne diese Option werden sie
                abgelehnt
  --threads N   das Ergebnis auf N Threads berechnen (Vorgabe: einer je Prozessorkern)
  --quiet       keine Gewichte, Pfade oder Fortschrittsbalken ausgeben; nur Warnungen
                und Fehler
  --allow-network  Kriterienraster von einem Server lesen lassen (URLs, /vsicurl/, ...)
  -h, --help    dieser Text

Gewichte, λmax und CR gehen auf die Standardausgabe (liegt CR über 0.1, mit dem Rat, die
Urteile zu überarbeiten, und den Änderungen eines Urteils, die CR am stärksten senken,
wie &apos;tavimo weights&apos; sie nennt), dann die geschriebenen Pfade. Auf einem Terminal wird
ein Fortschrittsbalken gezeigt; Strg-C beendet die Arbeit und lässt nichts zurück.

Mit --format json enthält die Standardausgabe stattdessen ein JSON-Dokument in UTF-8 (Bytes
eines Namens, die kein UTF-8 sind, werden zu U+FFFD), ausgegeben, sobald alle Ausgaben an
ihrem Platz sind: &quot;analysis&quot; (die Datei), die Felder von &apos;tavimo weights --format json&apos;
(&quot;eigenvalues&quot;, &quot;eigenvector&quot;, &quot;weights&quot;, &quot;cr&quot;, &quot;lambda_max&quot;, &quot;eigenvector_converged&quot;,
&quot;suggestions&quot;, &quot;sequence&quot;; &quot;people&quot; und &quot;consensus&quot; für eine Gruppe; &quot;uncertainty&quot; mit
&quot;sensitivity&quot;), &quot;ci&quot; ((λmax - n) / (n - 1)), &quot;criteria&quot; (je &quot;descriptor&quot;, &quot;weight&quot;, &quot;source&quot;:
raster, slope oder distance, &quot;file&quot; wie geschrieben, &quot;resample&quot;, &quot;units&quot;, &quot;layer&quot;, &quot;where&quot;
und &quot;standardise&quot;: null oder {&quot;method&quot;, &quot;description&quot;, &quot;scale&quot;}), &quot;combination&quot;
({&quot;method&quot;}, bei owa mit &quot;alpha&quot; und &quot;orness&quot;), &quot;constraints&quot; (ihre Anzahl), &quot;result&quot;
({&quot;raster&quot;, &quot;minimum&quot;, &quot;maximum&quot;, &quot;valid_cells&quot;}), &quot;outputs&quot; (je {&quot;field&quot;, &quot;path&quot;}),
&quot;classes&quot; (null oder {&quot;method&quot;, &quot;breaks&quot;, &quot;table&quot;: je Klasse &quot;class&quot;, &quot;label&quot;, &quot;lower&quot;,
&quot;upper&quot;, &quot;cells&quot;, &quot;hectares&quot;, &quot;percent_of_studied_area&quot;; &quot;studied&quot;, &quot;excluded&quot;,
&quot;no_data&quot; und &quot;grid&quot; als {&quot;cells&quot;, &quot;hectares&quot;}}) und &quot;sites&quot; (null oder {&quot;class&quot;, &quot;above&quot;,
&quot;minimum_hectares&quot;, &quot;found&quot;: je &quot;rank&quot;, &quot;hectares&quot;, &quot;cells&quot;, &quot;mean_score&quot;, &quot;best_score&quot;
und, mit einer Abweichungskarte, &quot;mean_deviation&quot;}). Warnungen, Fehler und der
Fortschrittsbalken bleiben auf der Standardfehlerausgabe; --quiet lässt dann nur den
Fortschrittsbalken weg.

Rückgabewert: 0 bei Erfolg; 2 bei einem Aufruffehler oder einer abgelehnten Analyse (die
Meldung nennt die Datei und das Feld, das Paar oder die beiden Raster, die sich
unterscheiden), auch wenn sich ein Raster als unlesbar erweist oder eine Ausgabe dort
nicht geschrieben werden darf; 1, wenn die Berechnung oder das Schreiben mittendrin
fehlschlägt oder unterbrochen wird (es wird nichts geschrieben).
</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;; use summary or json</source>
        <translation>unbekanntes Format &apos;%1&apos;; verwenden Sie summary oder json</translation>
    </message>
    <message>
        <source>--format needs a value: summary or json</source>
        <translation>--format braucht einen Wert: summary oder json</translation>
    </message>
</context>
<context>
    <name>tavimo::gis</name>
    <message>
        <source>Cannot open %1: %2; a layer&apos;s data is a file or a folder</source>
        <translation>%1 lässt sich nicht öffnen: %2; die Daten einer Ebene sind eine Datei oder ein Ordner</translation>
    </message>
    <message>
        <source>Cannot open %1 as a raster or as vector data: %2</source>
        <translation>%1 lässt sich weder als Raster noch als Vektordaten öffnen: %2</translation>
    </message>
    <message>
        <source>GDAL does not recognise it</source>
        <translation>GDAL erkennt es nicht</translation>
    </message>
    <message>
        <source>%1 holds neither raster bands nor vector layers</source>
        <translation>%1 enthält weder Rasterbänder noch Vektorebenen</translation>
    </message>
    <message>
        <source>The file %1 is missing: it was moved or deleted after the layer was opened.</source>
        <translation>Die Datei %1 fehlt: Sie wurde verschoben oder gelöscht, nachdem die Ebene geöffnet wurde.</translation>
    </message>
    <message>
        <source>The layer was made without a raster</source>
        <translation>Die Ebene wurde ohne Raster angelegt</translation>
    </message>
    <message>
        <source>Cannot open the vector data %1: %2; a layer&apos;s data is a file or a folder</source>
        <translation>Die Vektordaten %1 lassen sich nicht öffnen: %2; die Daten einer Ebene sind eine Datei oder ein Ordner</translation>
    </message>
    <message>
        <source>Cannot open the vector data %1: %2</source>
        <translation>Die Vektordaten %1 lassen sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>OGR does not read it as vector data</source>
        <translation>OGR liest sie nicht als Vektordaten</translation>
    </message>
    <message>
        <source>The vector data %1 holds no layer</source>
        <translation>Die Vektordaten %1 enthalten keine Ebene</translation>
    </message>
    <message>
        <source>The vector data %1 holds no layer %2</source>
        <translation>Die Vektordaten %1 enthalten keine Ebene %2</translation>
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
        <translation>Berechnet die Gewichte von Kriterien aus paarweisen Urteilen mit Saatys Analytischem Hierarchieprozess: den Eigenvektor zum größten Eigenwert (λmax) der Präferenzmatrix, auf die Summe 1 normiert, und das Konsistenzverhältnis CR. Ist CR größer als 0,1, empfiehlt es sich, die Urteile zu überarbeiten.

Geben Sie die Urteile entweder als Tabelle an, ein Paar je Zeile (Zeilenkriterium, Spaltenkriterium und wie viel wichtiger das Zeilenkriterium ist: 1 bis 9, ein Kehrwert wie 0.2 oder ein Bruch wie 1/3; ergänzt, wie das Raster des Assistenten sich füllt, die Spiegelzelle erhält den Kehrwert), oder als Präferenzmatrix-Datei, wie `tavimo weights` sie liest (eine Zeile je Zeile, so verwendet wie geschrieben), oder als Kriterien und Urteile einer Analysedatei, wie `tavimo run` sie liest.

Die Gewichte kommen als Tabelle mit einer Zeile je Kriterium heraus, λmax und CR als Zahlen.</translation>
    </message>
    <message>
        <source>Weights</source>
        <translation>Gewichte</translation>
    </message>
    <message>
        <source>AHP sensitivity</source>
        <translation>AHP-Sensitivität</translation>
    </message>
    <message>
        <source>ahp,analytic hierarchy process,saaty,sensitivity,uncertainty,standard deviation,monte carlo,weighted overlay,raster</source>
        <translation>ahp,analytischer hierarchieprozess,saaty,sensitivität,unsicherheit,standardabweichung,monte carlo,gewichtete überlagerung,raster</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Stichproben</translation>
    </message>
    <message>
        <source>Spread (steps of Saaty&apos;s scale each way)</source>
        <translation>Streuung (Stufen von Saatys Skala in jede Richtung)</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Standardabweichung</translation>
    </message>
    <message>
        <source>Most sensitive criterion</source>
        <translation>Empfindlichstes Kriterium</translation>
    </message>
    <message>
        <source>Share of the samples above the threshold</source>
        <translation>Anteil der Stichproben über dem Schwellenwert</translation>
    </message>
    <message>
        <source>The output &quot;Share of the samples above the threshold&quot; needs a &quot;Threshold&quot;: the result value whose exceedance it maps</source>
        <translation>Die Ausgabe &quot;Anteil der Stichproben über dem Schwellenwert&quot; braucht einen &quot;Schwellenwert&quot;: den Ergebniswert, dessen Überschreitung sie kartiert</translation>
    </message>
    <message>
        <source>&quot;Threshold&quot; is used only by the output &quot;Share of the samples above the threshold&quot;, which is not asked for: the threshold is left out.</source>
        <translation>&quot;Schwellenwert&quot; wird nur von der Ausgabe &quot;Anteil der Stichproben über dem Schwellenwert&quot; verwendet, die nicht angefordert ist: Der Schwellenwert bleibt unberücksichtigt.</translation>
    </message>
    <message>
        <source>Runs a saved analysis file as tavimo run does: its weights, result map and report</source>
        <translation>Führt eine gespeicherte Analysedatei aus wie tavimo run: ihre Gewichte, Ergebniskarte und ihr Bericht</translation>
    </message>
    <message>
        <source>How much the result map moves when the AHP weights move: deviation, most sensitive criterion, share above a threshold</source>
        <translation>Wie stark sich die Ergebniskarte bewegt, wenn sich die AHP-Gewichte bewegen: Standardabweichung, empfindlichstes Kriterium, Anteil über einem Schwellenwert</translation>
    </message>
    <message>
        <source>One result map: the criteria rasters summed with their AHP weights</source>
        <translation>Eine Ergebniskarte: die Kriterienraster, mit ihren AHP-Gewichten summiert</translation>
    </message>
    <message>
        <source>Criteria weights, λmax and CR from pairwise judgements, as a table</source>
        <translation>Kriteriengewichte, λmax und CR aus paarweisen Urteilen, als Tabelle</translation>
    </message>
    <message>
        <source>tick &quot;%1&quot; (%2)</source>
        <translation>kreuzen Sie &quot;%1&quot; (%2) an</translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes a whole number from %2 to %3, not %4</source>
        <translation>&quot;%1&quot; nimmt eine ganze Zahl von %2 bis %3, nicht %4</translation>
    </message>
    <message>
        <source>One row per pair of criteria: the row criterion, the column criterion and how much more the row matters, on Saaty&apos;s scale from 1/9 to 9.</source>
        <translation>Eine Zeile je Kriterienpaar: das Zeilenkriterium, das Spaltenkriterium und wie viel wichtiger das Zeilenkriterium ist, auf Saatys Skala von 1/9 bis 9.</translation>
    </message>
    <message>
        <source>A text file with the whole preference matrix, one row per line, in place of the table of judgements.</source>
        <translation>Eine Textdatei mit der ganzen Präferenzmatrix, eine Matrixzeile je Dateizeile, anstelle der Tabelle der Urteile.</translation>
    </message>
    <message>
        <source>Without it, an output that exists already is refused and nothing is written.</source>
        <translation>Ohne dies wird eine bereits vorhandene Ausgabe abgelehnt, und es wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>Lets the analysis file&apos;s rasters be read from a server (http, ftp, cloud storage); off, only local files are read.</source>
        <translation>Erlaubt, die Raster der Analysedatei von einem Server zu lesen (http, ftp, Cloud-Speicher); ausgeschaltet werden nur lokale Dateien gelesen.</translation>
    </message>
    <message>
        <source>The criteria&apos;s names in the judgements and the report, in the order of the rasters; empty: the layer names.</source>
        <translation>Die Namen der Kriterien in den Urteilen und im Bericht, in der Reihenfolge der Raster; leer: die Layernamen.</translation>
    </message>
    <message>
        <source>GDAL creation options of the GeoTIFF written.</source>
        <translation>GDAL-Erstellungsoptionen des geschriebenen GeoTIFF.</translation>
    </message>
    <message>
        <source>Writes the result as a cloud-optimised GeoTIFF.</source>
        <translation>Schreibt das Ergebnis als Cloud-optimiertes GeoTIFF.</translation>
    </message>
    <message>
        <source>Builds overviews inside the result, for quick display at small scales.</source>
        <translation>Erzeugt Übersichten im Ergebnis, für schnelle Anzeige in kleinen Maßstäben.</translation>
    </message>
    <message>
        <source>Where the result is written.</source>
        <translation>Wohin das Ergebnis geschrieben wird.</translation>
    </message>
    <message>
        <source>A text report of the weights, the consistency and the result&apos;s statistics.</source>
        <translation>Ein Textbericht über die Gewichte, die Konsistenz und die Statistik des Ergebnisses.</translation>
    </message>
    <message>
        <source>How many sets of varied judgements are weighed.</source>
        <translation>Wie viele Sätze veränderter Urteile gewichtet werden.</translation>
    </message>
    <message>
        <source>How far each judgement may move along Saaty&apos;s scale in each sample.</source>
        <translation>Wie weit sich jedes Urteil in jeder Stichprobe auf Saatys Skala bewegen darf.</translation>
    </message>
    <message>
        <source>The same seed gives the same samples.</source>
        <translation>Derselbe Startwert ergibt dieselben Stichproben.</translation>
    </message>
    <message>
        <source>A result value: the share of the samples above it is mapped.</source>
        <translation>Ein Ergebniswert: der Anteil der Stichproben darüber wird kartiert.</translation>
    </message>
    <message>
        <source>Each cell&apos;s standard deviation of the result over the samples.</source>
        <translation>Je Zelle die Standardabweichung des Ergebnisses über die Stichproben.</translation>
    </message>
    <message>
        <source>Each cell&apos;s criterion whose weight moves the result the most.</source>
        <translation>Je Zelle das Kriterium, dessen Gewicht das Ergebnis am stärksten bewegt.</translation>
    </message>
    <message>
        <source>Each cell&apos;s share of the samples whose result lies above the threshold.</source>
        <translation>Je Zelle der Anteil der Stichproben, deren Ergebnis über dem Schwellenwert liegt.</translation>
    </message>
    <message>
        <source>An analysis file (.json), as the wizard saves it and tavimo run reads it.</source>
        <translation>Eine Analysedatei (.json), wie der Assistent sie speichert und tavimo run sie liest.</translation>
    </message>
    <message>
        <source>The criteria rasters, all on one grid.</source>
        <translation>Die Kriterienraster, alle auf einem Raster.</translation>
    </message>
    <message>
        <source>%1 descriptors for %2 criteria layers: give one descriptor per layer, in the layers&apos; order, or none to use the layer names</source>
        <translation>%1 Bezeichner für %2 Kriterienlayer: geben Sie je Layer einen Bezeichner an, in der Reihenfolge der Layer, oder keinen, um die Layernamen zu verwenden</translation>
    </message>
    <message>
        <source>The criteria layer %1 given in &quot;%2&quot; (%3) was not found: give an existing raster file, or a layer of the project, for each criterion</source>
        <translation>Der Kriterienlayer %1, angegeben in „%2“ (%3), wurde nicht gefunden: geben Sie für jedes Kriterium eine vorhandene Rasterdatei oder einen Layer des Projekts an</translation>
    </message>
    <message>
        <source>The raster whose band 1 holds the raw values to score.</source>
        <translation>Das Raster, dessen Band 1 die zu bewertenden Rohwerte enthält.</translation>
    </message>
    <message>
        <source>How the values become scores: a fuzzy membership from 0 to 1, a piecewise-linear curve or a reclassification table.</source>
        <translation>Wie die Werte zu Bewertungen werden: eine Fuzzy-Zugehörigkeit von 0 bis 1, eine stückweise lineare Kurve oder eine Reklassifizierungstabelle.</translation>
    </message>
    <message>
        <source>Fuzzy: the value where the membership starts to rise from 0; empty, with b, for a membership that only falls.</source>
        <translation>Fuzzy: der Wert, an dem die Zugehörigkeit von 0 an zu steigen beginnt; leer, mit b, für eine Zugehörigkeit, die nur fällt.</translation>
    </message>
    <message>
        <source>Fuzzy: the value where the rising membership reaches 1.</source>
        <translation>Fuzzy: der Wert, an dem die steigende Zugehörigkeit 1 erreicht.</translation>
    </message>
    <message>
        <source>Fuzzy: the value where the membership starts to fall from 1; empty, with d, for a membership that only rises.</source>
        <translation>Fuzzy: der Wert, an dem die Zugehörigkeit von 1 an zu fallen beginnt; leer, mit d, für eine Zugehörigkeit, die nur steigt.</translation>
    </message>
    <message>
        <source>Fuzzy: the value where the falling membership reaches 0.</source>
        <translation>Fuzzy: der Wert, an dem die fallende Zugehörigkeit 0 erreicht.</translation>
    </message>
    <message>
        <source>Fuzzy, optional with the next: the score a membership of 0 becomes.</source>
        <translation>Fuzzy, optional mit dem nächsten: die Bewertung, zu der eine Zugehörigkeit von 0 wird.</translation>
    </message>
    <message>
        <source>Fuzzy, optional with the previous: the score a membership of 1 becomes.</source>
        <translation>Fuzzy, optional mit dem vorigen: die Bewertung, zu der eine Zugehörigkeit von 1 wird.</translation>
    </message>
    <message>
        <source>Piecewise: one point per row, a value and its score, in ascending values.</source>
        <translation>Stückweise linear: ein Punkt je Zeile, ein Wert und seine Bewertung, in aufsteigenden Werten.</translation>
    </message>
    <message>
        <source>Reclass: one row per value (Value and Score) or per range (From, To and Score, either end may stay empty); the first row that matches counts.</source>
        <translation>Reklassifizieren: eine Zeile je Wert (Wert und Bewertung) oder je Bereich (Von, Bis und Bewertung, jedes Ende darf leer bleiben); es zählt die erste passende Zeile.</translation>
    </message>
    <message>
        <source>Reclass: the score of values no row matches, or nodata to leave them without one.</source>
        <translation>Reklassifizieren: die Bewertung der Werte, zu denen keine Zeile passt, oder nodata, um sie ohne Bewertung zu lassen.</translation>
    </message>
    <message>
        <source>Standardise raster</source>
        <translation>Raster standardisieren</translation>
    </message>
    <message>
        <source>standardise,standardize,fuzzy,membership,sigmoidal,j-shaped,piecewise,reclass,reclassify,score,criterion,mcda,raster</source>
        <translation>standardisieren,standardise,fuzzy,zugehörigkeit,sigmoidal,j-förmig,stückweise,reklassifizieren,reclass,bewertung,kriterium,mcda,raster</translation>
    </message>
    <message>
        <source>A raster&apos;s raw values turned into scores: fuzzy, piecewise or a table</source>
        <translation>Die Rohwerte eines Rasters als Bewertungen: fuzzy, stückweise linear oder als Tabelle</translation>
    </message>
    <message>
        <source>Turns the raw values of one raster (band 1: metres, degrees, land-use codes) into scores that can be weighted and added, as a criterion&apos;s &quot;standardise&quot; in an analysis file does.

Fuzzy linear, sigmoidal or J-shaped: a membership from 0 to 1 that rises from a to b, is 1 from b to c and falls from c to d; give a and b, c and d, or all four. The optional range maps 0 to 1 onto another scale, such as 1 to 5.

Piecewise: points of value and score, joined by straight lines and held flat beyond the first and the last.

Reclass: rows of a value and its score, or of a range from (inclusive) to (exclusive) with either end left empty; the first row that matches gives the score. Values no row matches become no-data, or the score given as Other.

The result is a Float32 GeoTIFF on the input&apos;s grid, no-data wherever the input is. A refusal names the field of the analysis file&apos;s &quot;standardise&quot; that the parameter stands for.</source>
        <translation>Macht aus den Rohwerten eines Rasters (Band 1: Meter, Grad, Landnutzungscodes) Bewertungen, die gewichtet und addiert werden können, wie es das &quot;standardise&quot; eines Kriteriums in einer Analysedatei tut.

Fuzzy linear, sigmoidal oder J-förmig: eine Zugehörigkeit von 0 bis 1, die von a bis b steigt, von b bis c 1 ist und von c bis d fällt; geben Sie a und b, c und d oder alle vier an. Der optionale Bereich bildet 0 bis 1 auf eine andere Skala ab, etwa 1 bis 5.

Stückweise linear: Punkte aus Wert und Bewertung, durch Geraden verbunden und jenseits des ersten und des letzten Punkts konstant gehalten.

Reklassifizieren: Zeilen aus einem Wert und seiner Bewertung oder aus einem Bereich von (einschließlich) bis (ausschließlich), bei dem jedes Ende leer bleiben darf; die erste passende Zeile gibt die Bewertung. Werte, zu denen keine Zeile passt, werden no-data oder erhalten die unter Übrige Werte angegebene Bewertung.

Das Ergebnis ist ein Float32-GeoTIFF auf dem Raster der Eingabe, no-data, wo die Eingabe no-data ist. Eine Ablehnung nennt das Feld des &quot;standardise&quot; der Analysedatei, für das der Parameter steht.</translation>
    </message>
    <message>
        <source>Raster of raw values</source>
        <translation>Raster der Rohwerte</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message>
        <source>Fuzzy linear</source>
        <translation>Fuzzy linear</translation>
    </message>
    <message>
        <source>Fuzzy sigmoidal</source>
        <translation>Fuzzy sigmoidal</translation>
    </message>
    <message>
        <source>Fuzzy J-shaped</source>
        <translation>Fuzzy J-förmig</translation>
    </message>
    <message>
        <source>Piecewise</source>
        <translation>Stückweise linear</translation>
    </message>
    <message>
        <source>Reclass</source>
        <translation>Reklassifizieren</translation>
    </message>
    <message>
        <source>Rising from (a)</source>
        <translation>Steigend ab (a)</translation>
    </message>
    <message>
        <source>Rising to (b)</source>
        <translation>Steigend bis (b)</translation>
    </message>
    <message>
        <source>Falling from (c)</source>
        <translation>Fallend ab (c)</translation>
    </message>
    <message>
        <source>Falling to (d)</source>
        <translation>Fallend bis (d)</translation>
    </message>
    <message>
        <source>Score of membership 0</source>
        <translation>Bewertung der Zugehörigkeit 0</translation>
    </message>
    <message>
        <source>Score of membership 1</source>
        <translation>Bewertung der Zugehörigkeit 1</translation>
    </message>
    <message>
        <source>Piecewise points</source>
        <translation>Punkte der stückweise linearen Kurve</translation>
    </message>
    <message>
        <source>Reclassification table</source>
        <translation>Reklassifizierungstabelle</translation>
    </message>
    <message>
        <source>Other values</source>
        <translation>Übrige Werte</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Bewertungen</translation>
    </message>
    <message>
        <source>Map algebra expression</source>
        <translation>Ausdruck der Kartenalgebra</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>From (inclusive)</source>
        <translation>Von (einschließlich)</translation>
    </message>
    <message>
        <source>To (exclusive)</source>
        <translation>Bis (ausschließlich)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Classify suitability</source>
        <translation>Eignung klassifizieren</translation>
    </message>
    <message>
        <source>classify,classes,suitability,breaks,quantile,jenks,natural breaks,area,hectares,sites,regions,locate,exclusion,constraint,mcda,raster</source>
        <translation>klassifizieren,klassen,eignung,klassengrenzen,quantil,jenks,natürliche unterbrechungen,fläche,hektar,standorte,regionen,ausschluss,einschränkung,mcda,raster</translation>
    </message>
    <message>
        <source>Suitability classes, their areas and the candidate sites of a result map</source>
        <translation>Eignungsklassen, ihre Flächen und die Standortkandidaten einer Ergebniskarte</translation>
    </message>
    <message>
        <source>Turns a suitability map, such as the result of the AHP weighted overlay, into classes from the least suitable (1) to the most suitable, as an analysis file&apos;s &quot;classes&quot; and &quot;sites&quot; do in `tavimo run`.

Classes by given breaks (ascending, separated by commas: n - 1 breaks make n classes), or a number of classes by equal intervals, quantiles or natural breaks (Jenks). Quantiles and natural breaks are found on the map&apos;s histogram of 2048 buckets, so a break is exact to a bucket&apos;s width. Labels, separated by commas, name the classes from the least suitable.

Cells may be left out: those of an exclusion raster holding some values or lying in a range, and those of exclusion features (optionally only those matching an attribute condition in OGR&apos;s grammar, and a buffer in metres). Give the exclusions of the overlay that made the map: its excluded cells are no-data there, and only the exclusions tell them apart from cells without a value.

The class raster is a Byte GeoTIFF coloured from red to green, 254 for excluded cells and 255 for cells without a value, its labels in its attribute table. The area table holds each class&apos;s cells, hectares (of a grid in metres) and share of the studied area, and the excluded cells and those without a value. Candidate sites are the connected regions (joined across their sides) of the best class, of a class or of the map&apos;s values above a score, of at least a minimum area, ranked by their mean value, with their area, cells, mean and best value and, given the map&apos;s uncertainty map, their mean standard deviation.</source>
        <translation>Teilt eine Eignungskarte, etwa das Ergebnis der gewichteten AHP-Überlagerung, in Klassen von der am wenigsten geeigneten (1) bis zur am besten geeigneten, wie es &quot;classes&quot; und &quot;sites&quot; einer Analysedatei in `tavimo run` tun.

Klassen nach angegebenen Grenzen (aufsteigend, durch Kommas getrennt: n - 1 Grenzen ergeben n Klassen) oder eine Anzahl Klassen nach gleichen Intervallen, Quantilen oder natürlichen Unterbrechungen (Jenks). Quantile und natürliche Unterbrechungen werden im Histogramm der Karte mit 2048 Fächern gefunden, eine Grenze ist also auf die Breite eines Fachs genau. Beschriftungen, durch Kommas getrennt, benennen die Klassen ab der am wenigsten geeigneten.

Zellen können ausgelassen werden: die eines Ausschlussrasters mit bestimmten Werten oder in einem Bereich und die von Ausschlussobjekten (optional nur die, die eine Attributbedingung in der Grammatik von OGR erfüllen, und ein Puffer in Metern). Geben Sie die Ausschlüsse der Überlagerung an, die die Karte erstellt hat: Ihre ausgeschlossenen Zellen haben dort keine Daten, und nur die Ausschlüsse unterscheiden sie von Zellen ohne Wert.

Das Klassenraster ist ein Byte-GeoTIFF, von Rot nach Grün gefärbt, 254 für ausgeschlossene Zellen und 255 für Zellen ohne Wert, seine Beschriftungen in seiner Attributtabelle. Die Flächentabelle enthält Zellen, Hektar (eines Gitters in Metern) und Anteil an der untersuchten Fläche jeder Klasse sowie die ausgeschlossenen Zellen und die ohne Wert. Standortkandidaten sind die zusammenhängenden Gebiete (über ihre Seiten verbunden) der besten Klasse, einer Klasse oder der Werte der Karte über einer Bewertung, mit mindestens einer Mindestfläche, nach ihrem Mittelwert geordnet, mit Fläche, Zellen, mittlerem und bestem Wert und, mit der Unsicherheitskarte der Karte, ihrer mittleren Standardabweichung.</translation>
    </message>
    <message>
        <source>Suitability map</source>
        <translation>Eignungskarte</translation>
    </message>
    <message>
        <source>Classes by</source>
        <translation>Klassen nach</translation>
    </message>
    <message>
        <source>Given breaks</source>
        <translation>Angegebenen Grenzen</translation>
    </message>
    <message>
        <source>Equal intervals</source>
        <translation>Gleichen Intervallen</translation>
    </message>
    <message>
        <source>Quantiles</source>
        <translation>Quantilen</translation>
    </message>
    <message>
        <source>Natural breaks (Jenks)</source>
        <translation>Natürlichen Unterbrechungen (Jenks)</translation>
    </message>
    <message>
        <source>Breaks (separated by commas)</source>
        <translation>Klassengrenzen (durch Kommas getrennt)</translation>
    </message>
    <message>
        <source>Number of classes</source>
        <translation>Anzahl der Klassen</translation>
    </message>
    <message>
        <source>Class labels (separated by commas)</source>
        <translation>Klassenbeschriftungen (durch Kommas getrennt)</translation>
    </message>
    <message>
        <source>Candidate sites of</source>
        <translation>Standortkandidaten aus</translation>
    </message>
    <message>
        <source>The best class</source>
        <translation>Der besten Klasse</translation>
    </message>
    <message>
        <source>One class</source>
        <translation>Einer Klasse</translation>
    </message>
    <message>
        <source>The values above a score</source>
        <translation>Den Werten über einer Bewertung</translation>
    </message>
    <message>
        <source>Class of the sites</source>
        <translation>Klasse der Standorte</translation>
    </message>
    <message>
        <source>Sites above the score</source>
        <translation>Standorte über der Bewertung</translation>
    </message>
    <message>
        <source>Least area of a site (hectares)</source>
        <translation>Mindestfläche eines Standorts (Hektar)</translation>
    </message>
    <message>
        <source>Uncertainty map (standard deviation)</source>
        <translation>Unsicherheitskarte (Standardabweichung)</translation>
    </message>
    <message>
        <source>Suitability classes</source>
        <translation>Eignungsklassen</translation>
    </message>
    <message>
        <source>Area table</source>
        <translation>Flächentabelle</translation>
    </message>
    <message>
        <source>Candidate sites</source>
        <translation>Standortkandidaten</translation>
    </message>
    <message>
        <source>No scratch folder can be made in %1: %2</source>
        <translation>In %1 kann kein Arbeitsordner angelegt werden: %2</translation>
    </message>
    <message>
        <source>The candidate sites cannot be read back from %1</source>
        <translation>Die Standortkandidaten können nicht aus %1 zurückgelesen werden</translation>
    </message>
    <message>
        <source>Candidate sites found: %1</source>
        <translation>Gefundene Standortkandidaten: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2) is given without &quot;%3&quot; (%4): give both, or neither</source>
        <translation>&quot;%1&quot; (%2) ist ohne &quot;%3&quot; (%4) angegeben: Geben Sie beide an oder keines</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2) is not a raster file GDAL reads; save it as a GeoTIFF and use that</source>
        <translation>&quot;%1&quot; (%2) ist keine Rasterdatei, die GDAL liest; speichern Sie sie als GeoTIFF und verwenden Sie dieses</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2) are not features of a file OGR reads; save them as a GeoPackage and use that</source>
        <translation>&quot;%1&quot; (%2) sind keine Objekte einer Datei, die OGR liest; speichern Sie sie als GeoPackage und verwenden Sie dieses</translation>
    </message>
    <message>
        <source>Exclusion raster</source>
        <translation>Ausschlussraster</translation>
    </message>
    <message>
        <source>Excluded values (separated by commas)</source>
        <translation>Ausgeschlossene Werte (durch Kommas getrennt)</translation>
    </message>
    <message>
        <source>Excluded from (inclusive)</source>
        <translation>Ausgeschlossen ab (einschließlich)</translation>
    </message>
    <message>
        <source>Excluded up to (inclusive)</source>
        <translation>Ausgeschlossen bis (einschließlich)</translation>
    </message>
    <message>
        <source>Exclusion features</source>
        <translation>Ausschlussobjekte</translation>
    </message>
    <message>
        <source>Only the features where (OGR attribute condition)</source>
        <translation>Nur die Objekte, für die gilt (OGR-Attributbedingung)</translation>
    </message>
    <message>
        <source>Buffer around the features (metres)</source>
        <translation>Puffer um die Objekte (Meter)</translation>
    </message>
    <message>
        <source>Criterion whose values exclude</source>
        <translation>Kriterium, dessen Werte ausschließen</translation>
    </message>
    <message>
        <source>Excluded above (criterion)</source>
        <translation>Ausgeschlossen über (Kriterium)</translation>
    </message>
    <message>
        <source>Excluded below (criterion)</source>
        <translation>Ausgeschlossen unter (Kriterium)</translation>
    </message>
    <message>
        <source>Combination method</source>
        <translation>Kombinationsmethode</translation>
    </message>
    <message>
        <source>Weighted sum</source>
        <translation>Gewichtete Summe</translation>
    </message>
    <message>
        <source>Weighted product</source>
        <translation>Gewichtetes Produkt</translation>
    </message>
    <message>
        <source>Ordered weighted average (OWA)</source>
        <translation>Geordnetes gewichtetes Mittel (OWA)</translation>
    </message>
    <message>
        <source>TOPSIS</source>
        <translation>TOPSIS</translation>
    </message>
    <message>
        <source>OWA: quantifier exponent alpha</source>
        <translation>OWA: Exponent alpha des Quantors</translation>
    </message>
    <message>
        <source>OWA: orness</source>
        <translation>OWA: Orness</translation>
    </message>
    <message>
        <source>How the weighted scores become one: their sum; their product (a score of 0 makes the cell 0); the ordered weighted average with a risk attitude; or TOPSIS, the closeness to the best scores on the grid.</source>
        <translation>Wie die gewichteten Bewertungen zu einer werden: ihre Summe; ihr Produkt (eine Bewertung von 0 macht die Zelle 0); das geordnete gewichtete Mittel mit einer Risikohaltung; oder TOPSIS, die Nähe zu den besten Bewertungen auf dem Gitter.</translation>
    </message>
    <message>
        <source>OWA: the quantifier&apos;s exponent, above 0; 1 is the weighted sum, above 1 leans to each cell&apos;s worst scores, below 1 to its best. Give it or the orness.</source>
        <translation>OWA: der Exponent des Quantors, über 0; 1 ist die gewichtete Summe, über 1 neigt zu den schlechtesten Bewertungen jeder Zelle, unter 1 zu ihren besten. Geben Sie ihn oder die Orness an.</translation>
    </message>
    <message>
        <source>OWA: the orness between 0 and 1, 1 / (1 + alpha); 0.5 is the weighted sum, towards 0 the worst scores count most. Give it or alpha.</source>
        <translation>OWA: die Orness zwischen 0 und 1, 1 / (1 + alpha); 0.5 ist die gewichtete Summe, gegen 0 zählen die schlechtesten Bewertungen am meisten. Geben Sie sie oder alpha an.</translation>
    </message>
    <message>
        <source>A raster on the study&apos;s grid whose values say which cells are left out (water, protected land): give its values or a range.</source>
        <translation>Ein Raster auf dem Gitter der Studie, dessen Werte sagen, welche Zellen ausgelassen werden (Wasser, Schutzgebiete): Geben Sie seine Werte oder einen Bereich an.</translation>
    </message>
    <message>
        <source>The exclusion raster&apos;s values that leave a cell out, such as 1, 4, 7.</source>
        <translation>Die Werte des Ausschlussrasters, die eine Zelle auslassen, etwa 1, 4, 7.</translation>
    </message>
    <message>
        <source>With the next: the exclusion raster&apos;s values from this one up to the other, both included, leave a cell out.</source>
        <translation>Mit dem nächsten: Die Werte des Ausschlussrasters von diesem bis zum anderen, beide eingeschlossen, lassen eine Zelle aus.</translation>
    </message>
    <message>
        <source>With the previous: the highest value of the exclusion raster&apos;s range.</source>
        <translation>Mit dem vorigen: der höchste Wert des Bereichs des Ausschlussrasters.</translation>
    </message>
    <message>
        <source>Features from a file (a reservoir, a flood zone): every cell they touch is left out, and those within the buffer.</source>
        <translation>Objekte aus einer Datei (ein Stausee, ein Überschwemmungsgebiet): Jede Zelle, die sie berühren, wird ausgelassen, und die im Puffer.</translation>
    </message>
    <message>
        <source>Only the features matching this attribute condition, in OGR&apos;s grammar, such as TYPE = &apos;reservoir&apos;; empty: all of them.</source>
        <translation>Nur die Objekte, die diese Attributbedingung in der Grammatik von OGR erfüllen, etwa TYPE = &apos;reservoir&apos;; leer: alle.</translation>
    </message>
    <message>
        <source>Metres around the exclusion features (the grid&apos;s units) also left out; 0: only the cells they touch.</source>
        <translation>Meter um die Ausschlussobjekte (die Einheiten des Gitters), die ebenfalls ausgelassen werden; 0: nur die Zellen, die sie berühren.</translation>
    </message>
    <message>
        <source>The descriptor of a criterion whose raster&apos;s values leave a cell out when above or below the values given.</source>
        <translation>Der Bezeichner eines Kriteriums, dessen Rasterwerte eine Zelle auslassen, wenn sie über oder unter den angegebenen Werten liegen.</translation>
    </message>
    <message>
        <source>The criterion&apos;s values strictly above this leave a cell out.</source>
        <translation>Die Werte des Kriteriums echt über diesem lassen eine Zelle aus.</translation>
    </message>
    <message>
        <source>The criterion&apos;s values strictly below this leave a cell out.</source>
        <translation>Die Werte des Kriteriums echt unter diesem lassen eine Zelle aus.</translation>
    </message>
    <message>
        <source>The suitability map to classify, such as the AHP weighted overlay&apos;s result.</source>
        <translation>Die zu klassifizierende Eignungskarte, etwa das Ergebnis der gewichteten AHP-Überlagerung.</translation>
    </message>
    <message>
        <source>Optional: the map&apos;s standard deviation (AHP sensitivity), for each site&apos;s mean standard deviation.</source>
        <translation>Optional: die Standardabweichung der Karte (AHP-Sensitivität), für die mittlere Standardabweichung jedes Standorts.</translation>
    </message>
    <message>
        <source>Where the classes break: at the breaks given, or in equal intervals from the lowest to the highest value, in quantiles, or at natural breaks (Jenks).</source>
        <translation>Wo die Klassen wechseln: an den angegebenen Grenzen, in gleichen Intervallen vom niedrigsten bis zum höchsten Wert, in Quantilen oder an natürlichen Unterbrechungen (Jenks).</translation>
    </message>
    <message>
        <source>Given breaks: ascending values separated by commas; 2 breaks make 3 classes.</source>
        <translation>Angegebene Grenzen: aufsteigende Werte, durch Kommas getrennt; 2 Grenzen ergeben 3 Klassen.</translation>
    </message>
    <message>
        <source>The number of classes, from 2 to 250, unless the breaks are given.</source>
        <translation>Die Anzahl der Klassen, von 2 bis 250, sofern die Grenzen nicht angegeben sind.</translation>
    </message>
    <message>
        <source>One label a class from the least suitable, separated by commas; empty: class 1, class 2, ...</source>
        <translation>Eine Beschriftung je Klasse ab der am wenigsten geeigneten, durch Kommas getrennt; leer: class 1, class 2, ...</translation>
    </message>
    <message>
        <source>Which cells make the candidate sites: those of the best class, those of the class given, or those whose value lies above the score given.</source>
        <translation>Welche Zellen die Standortkandidaten bilden: die der besten Klasse, die der angegebenen Klasse oder die, deren Wert über der angegebenen Bewertung liegt.</translation>
    </message>
    <message>
        <source>One class: its number, 1 being the least suitable.</source>
        <translation>Einer Klasse: ihre Nummer, 1 ist die am wenigsten geeignete.</translation>
    </message>
    <message>
        <source>The values above a score: the cells strictly above this one.</source>
        <translation>Den Werten über einer Bewertung: die Zellen echt über dieser.</translation>
    </message>
    <message>
        <source>A site smaller than this is left out, in hectares of a grid in metres.</source>
        <translation>Ein kleinerer Standort wird ausgelassen, in Hektar eines Gitters in Metern.</translation>
    </message>
    <message>
        <source>A table without geometry: each class&apos;s cells, hectares and share, then the excluded cells and those without a value.</source>
        <translation>Eine Tabelle ohne Geometrie: Zellen, Hektar und Anteil jeder Klasse, dann die ausgeschlossenen Zellen und die ohne Wert.</translation>
    </message>
    <message>
        <source>The candidate sites as polygons, ranked best first, with their area in square metres, cells, mean and best value.</source>
        <translation>Die Standortkandidaten als Polygone, der beste zuerst, mit ihrer Fläche in Quadratmetern, Zellen, mittlerem und bestem Wert.</translation>
    </message>
    <message>
        <source>Excluded</source>
        <translation>Ausgeschlossen</translation>
    </message>
    <message>
        <source>Combines 2 to 20 criteria rasters into one result map: the sum of the criteria weighted by their AHP weights, computed from pairwise judgements as the AHP wizard computes them.

The criteria are integer (classified) rasters on one grid (size, cell size, origin and spatial reference): nothing is resampled. Their descriptors are the layer names unless given, separated by commas, in the layers&apos; order.

Give the judgements in one of three ways: a table, one pair per row (row criterion, column criterion, how many times more important the row is: 1 to 9, a reciprocal such as 0.2 or a fraction such as 1/3); a preference matrix file, its rows in the criteria&apos;s order; or an analysis file as `tavimo run` reads it, whose descriptors and judgements are used over the layers given (one per criterion, in the file&apos;s order).

The criteria are combined by their weighted sum unless another method is chosen: the weighted product (a score of 0 makes the cell 0), the ordered weighted average (OWA) with a risk attitude given as the quantifier exponent alpha or the orness (alpha 1, orness 0.5: the weighted sum; alpha above 1 leans to the worst score), or TOPSIS (the closeness to the ideal cell, each criterion&apos;s highest score on the grid, against the anti-ideal, each criterion&apos;s lowest).

Cells may be left out of the study: those of an exclusion raster holding some values or lying in a range, those of exclusion features (a file OGR reads; optionally only the features matching an attribute condition in OGR&apos;s grammar, and a buffer in metres around them), and those where a criterion lies above or below a value. An excluded cell is no-data in the result; Classify suitability tells it apart when given the same exclusions.

The result is a Float32 GeoTIFF, no-data wherever a criterion is no-data. The optional report is the wizard&apos;s report for the same criteria, its numbers written with &quot;.&quot;.

Advanced: GDAL creation options over the compressed defaults (such as COMPRESS=ZSTD), a cloud-optimised GeoTIFF, and whether internal overviews are built.</source>
        <translation>Kombiniert 2 bis 20 Kriterienraster zu einer Ergebniskarte: die Summe der Kriterien, gewichtet mit ihren AHP-Gewichten, berechnet aus paarweisen Urteilen, wie der AHP-Assistent sie berechnet.

Die Kriterien sind ganzzahlige (klassifizierte) Raster auf einem Gitter (Größe, Zellgröße, Ursprung und Raumbezug): Nichts wird neu abgetastet. Ihre Bezeichnungen sind die Ebenennamen, sofern nicht durch Kommas getrennt in der Reihenfolge der Ebenen angegeben.

Geben Sie die Urteile auf eine von drei Arten an: als Tabelle, ein Paar je Zeile (Zeilenkriterium, Spaltenkriterium, wie viel wichtiger die Zeile ist: 1 bis 9, ein Kehrwert wie 0.2 oder ein Bruch wie 1/3); als Präferenzmatrix-Datei, ihre Zeilen in der Reihenfolge der Kriterien; oder als Analysedatei, wie `tavimo run` sie liest, deren Bezeichnungen und Urteile für die angegebenen Ebenen verwendet werden (eine je Kriterium, in der Reihenfolge der Datei).

Die Kriterien werden mit ihrer gewichteten Summe kombiniert, sofern keine andere Methode gewählt ist: das gewichtete Produkt (eine Bewertung von 0 macht die Zelle 0), das geordnete gewichtete Mittel (OWA) mit einer Risikohaltung, angegeben als Exponent alpha des Quantors oder als Orness (alpha 1, Orness 0.5: die gewichtete Summe; alpha über 1 neigt zur schlechtesten Bewertung), oder TOPSIS (die Nähe zur idealen Zelle, der höchsten Bewertung jedes Kriteriums auf dem Gitter, gegenüber der anti-idealen, der niedrigsten jedes Kriteriums).

Zellen können aus der Studie ausgelassen werden: die eines Ausschlussrasters mit bestimmten Werten oder in einem Bereich, die von Ausschlussobjekten (eine Datei, die OGR liest; optional nur die Objekte, die eine Attributbedingung in der Grammatik von OGR erfüllen, und ein Puffer in Metern um sie) und die, in denen ein Kriterium über oder unter einem Wert liegt. Eine ausgeschlossene Zelle hat im Ergebnis keine Daten; Eignung klassifizieren unterscheidet sie, wenn es dieselben Ausschlüsse erhält.

Das Ergebnis ist ein Float32-GeoTIFF, ohne Daten überall dort, wo ein Kriterium keine Daten hat. Der optionale Bericht ist der Bericht des Assistenten für dieselben Kriterien, seine Zahlen mit &quot;.&quot; geschrieben.

Erweitert: GDAL-Erstellungsoptionen über den komprimierten Voreinstellungen (etwa COMPRESS=ZSTD), ein cloud-optimiertes GeoTIFF und ob interne Übersichten erstellt werden.</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Folder for the AHP wizard&apos;s results</source>
        <translation>Ordner für die Ergebnisse des AHP-Assistenten</translation>
    </message>
    <message>
        <source>How much to trust an AHP weighted overlay: its result, as AHP weighted overlay computes it, and how far that result could move if each judgement had been a few steps different on Saaty&apos;s scale.

The criteria and judgements are given as for AHP weighted overlay. From the judgements, the given number of samples is drawn: each judgement moves by a whole number of steps along Saaty&apos;s 17-step scale (1/9 ... 1, ... 9), drawn uniformly from minus to plus the spread and clamped at its ends; the same seed gives the same samples on every machine.

Standard deviation: per cell, the standard deviation of the result over the samples&apos; weights (Float32). Most sensitive criterion: per cell, the criterion whose weight moves the result most, one at a time with the other weights renormalised (Byte; the criteria&apos;s descriptors in its raster attribute table; 0 where no weight moves it). Share above the threshold, when a threshold is given: per cell, the fraction of the samples whose result is above it. The maps cost one pass over the criteria, however many samples; a cell where a criterion is no-data is no-data in every map. A cell the exclusions leave out is no-data in the standard deviation and the share above the threshold, as in the result, and 254 in the most sensitive criterion, as in the class raster of Classify suitability.</source>
        <translation>Wie weit einer AHP-gewichteten Überlagerung zu trauen ist: ihr Ergebnis, wie AHP gewichtete Überlagerung es berechnet, und wie weit sich dieses Ergebnis verschieben könnte, wenn jedes Urteil um einige Stufen auf Saatys Skala anders ausgefallen wäre.

Kriterien und Urteile werden wie bei AHP gewichtete Überlagerung angegeben. Aus den Urteilen wird die angegebene Zahl von Stichproben gezogen: Jedes Urteil verschiebt sich um eine ganze Zahl von Stufen auf Saatys 17-stufiger Skala (1/9 ... 1, ... 9), gleichverteilt gezogen zwischen minus und plus der Streuung und an den Enden der Skala begrenzt; derselbe Startwert ergibt auf jedem Rechner dieselben Stichproben.

Standardabweichung: je Zelle die Standardabweichung des Ergebnisses über die Gewichte der Stichproben (Float32). Empfindlichstes Kriterium: je Zelle das Kriterium, dessen Gewicht das Ergebnis am stärksten bewegt, eines nach dem anderen, die übrigen Gewichte neu normiert (Byte; die Bezeichner der Kriterien in seiner Raster-Attributtabelle; 0, wo kein Gewicht es bewegt). Anteil über dem Schwellenwert, wenn ein Schwellenwert angegeben ist: je Zelle der Anteil der Stichproben, deren Ergebnis darüber liegt. Die Karten kosten einen Durchgang über die Kriterien, gleich wie viele Stichproben; eine Zelle, in der ein Kriterium no-data ist, ist in jeder Karte no-data. Eine Zelle, die die Ausschlüsse auslassen, ist in der Standardabweichung und im Anteil über dem Schwellenwert no-data, wie im Ergebnis, und 254 im empfindlichsten Kriterium, wie im Klassenraster von Eignung klassifizieren.</translation>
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
    <message>
        <source>The command failed for a reason it did not describe</source>
        <translation>Der Befehl ist aus einem Grund fehlgeschlagen, den er nicht genannt hat</translation>
    </message>
    <message>
        <source>AHP: weights criteria with Saaty&apos;s Analytic Hierarchy Process and combines the criteria rasters of the map into one weighted result map</source>
        <translation>AHP: gewichtet Kriterien mit Saatys Analytischem Hierarchieprozess und kombiniert die Kriterienraster der Karte zu einer gewichteten Ergebniskarte</translation>
    </message>
    <message>
        <source>The AHP command cannot be loaded: %1</source>
        <translation>Der AHP-Befehl kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Suitability</source>
        <translation>Eignung</translation>
    </message>
    <message>
        <source>Developer Samples</source>
        <translation>Entwicklerbeispiele</translation>
    </message>
</context>
<context>
    <name>tavimo::raster</name>
    <message>
        <source>claims %1 cells, more than the 2^40 this GIS opens</source>
        <translation>gibt %1 Zellen an, mehr als die 2^40, die dieses GIS öffnet</translation>
    </message>
    <message>
        <source>of %1 cells is stored in blocks of %2 x %3 cells, each more than the 1 GiB of memory this GIS reads at once</source>
        <translation>mit %1 Zellen ist in Blöcken von %2 x %3 Zellen gespeichert, jeder mehr als das 1 GiB Speicher, das dieses GIS auf einmal liest</translation>
    </message>
    <message>
        <source>Cannot open the raster %1: %2; a layer&apos;s data is a file or a folder</source>
        <translation>Das Raster %1 lässt sich nicht öffnen: %2; die Daten einer Ebene sind eine Datei oder ein Ordner</translation>
    </message>
    <message>
        <source>Cannot open the raster %1: %2</source>
        <translation>Das Raster %1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>GDAL does not read it as a raster</source>
        <translation>GDAL liest es nicht als Raster</translation>
    </message>
    <message>
        <source>The raster %1 has no band to show</source>
        <translation>Das Raster %1 hat kein Band, das sich zeigen ließe</translation>
    </message>
    <message>
        <source>The raster %1 %2; the file is damaged or not meant to be shown whole: check it with gdalinfo, or show a smaller copy made with gdal_translate</source>
        <translation>Das Raster %1 %2; die Datei ist beschädigt oder nicht dafür gedacht, ganz gezeigt zu werden: prüfen Sie sie mit gdalinfo, oder zeigen Sie eine kleinere, mit gdal_translate erstellte Kopie</translation>
    </message>
</context>
<context>
    <name>tavimo::study</name>
    <message>
        <source>field %1: %2</source>
        <translation>Feld %1: %2</translation>
    </message>
    <message>
        <source>the folder %1 does not exist; create it or choose another path</source>
        <translation>der Ordner %1 existiert nicht; legen Sie ihn an oder wählen Sie einen anderen Pfad</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written (%2); choose another path</source>
        <translation>in den Ordner %1 kann nicht geschrieben werden (%2); wählen Sie einen anderen Pfad</translation>
    </message>
    <message>
        <source>%1 is a folder; give a file name</source>
        <translation>%1 ist ein Ordner; geben Sie einen Dateinamen an</translation>
    </message>
    <message>
        <source>%1 is %2, not a regular file; an output never replaces it, choose another path</source>
        <translation>%1 ist %2, keine gewöhnliche Datei; eine Ausgabe ersetzt so etwas nie, wählen Sie einen anderen Pfad</translation>
    </message>
    <message>
        <source>is the same file as %1; give each output its own path</source>
        <translation>ist dieselbe Datei wie %1; geben Sie jeder Ausgabe einen eigenen Pfad</translation>
    </message>
    <message>
        <source>is the raster of %1; an output never replaces an input, choose another path</source>
        <translation>ist das Raster von %1; eine Ausgabe ersetzt nie eine Eingabe, wählen Sie einen anderen Pfad</translation>
    </message>
    <message>
        <source>is the analysis file itself; choose another path</source>
        <translation>ist die Analysedatei selbst; wählen Sie einen anderen Pfad</translation>
    </message>
    <message>
        <source>there is no raster %1 (a relative path starts at the analysis file&apos;s folder)</source>
        <translation>es gibt kein Raster %1 (ein relativer Pfad beginnt im Ordner der Analysedatei)</translation>
    </message>
    <message>
        <source>%1 holds %2 cells; a criterion must be an integer (classified) raster, reclassify it first</source>
        <translation>%1 hat Zellen vom Typ %2; ein Kriterium muss ein ganzzahliges (klassifiziertes) Raster sein, klassifizieren Sie es zuerst um</translation>
    </message>
    <message>
        <source>%1: the criteria rasters do not lie on one grid: %2</source>
        <translation>%1: die Kriterienraster liegen nicht auf einem Gitter: %2</translation>
    </message>
    <message>
        <source>%1: %2: &quot;%3&quot; would be read over the network, and network access is switched off for this run; allow it (tavimo run --allow-network, or Processing&apos;s ALLOW_NETWORK) if you trust the analysis file and the server</source>
        <translation>%1: %2: &quot;%3&quot; würde über das Netzwerk gelesen, und der Netzwerkzugriff ist für diesen Lauf abgeschaltet; erlauben Sie ihn (tavimo run --allow-network oder ALLOW_NETWORK in Processing), wenn Sie der Analysedatei und dem Server vertrauen</translation>
    </message>
    <message>
        <source>%1: %2: band 1 of %3 of &quot;%4&quot; is used</source>
        <translation>%1: %2: Band 1 von %3 aus &quot;%4&quot; wird verwendet</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Already replaced: %1.</source>
        <translation>Bereits ersetzt: %1.</translation>
    </message>
    <message>
        <source>(Revision of preference values is recommended if CR &gt; 0.1)</source>
        <translation>(Eine Überarbeitung der Präferenzwerte wird empfohlen, wenn CR &gt; 0.1)</translation>
    </message>
    <message>
        <source>the weights cannot be computed from these judgements: the numbers overflow. The judgements are off Saaty&apos;s scale; keep every value from 1/9 to 9</source>
        <translation>die Gewichte lassen sich aus diesen Urteilen nicht berechnen: die Zahlen laufen über. Die Urteile liegen außerhalb von Saatys Skala; halten Sie jeden Wert zwischen 1/9 und 9</translation>
    </message>
    <message>
        <source>%1: the standardised criteria end on different scales (%2); their weighted sum mixes them: give each &quot;standardise&quot; the same scale, with &quot;range&quot; for a fuzzy membership</source>
        <translation>%1: die standardisierten Kriterien enden auf verschiedenen Skalen (%2); ihre gewichtete Summe vermischt sie: geben Sie jedem &quot;standardise&quot; dieselbe Skala, mit &quot;range&quot; für eine unscharfe Zugehörigkeit</translation>
    </message>
    <message>
        <source>is a side file of %1, which GDAL reads as part of that raster; give each output its own path</source>
        <translation>ist eine Begleitdatei von %1, die GDAL als Teil dieses Rasters liest; geben Sie jeder Ausgabe einen eigenen Pfad</translation>
    </message>
    <message>
        <source>has %1 as its side file, which GDAL reads as part of this raster; give each output its own path</source>
        <translation>hat %1 als Begleitdatei, die GDAL als Teil dieses Rasters liest; geben Sie jeder Ausgabe einen eigenen Pfad</translation>
    </message>
    <message>
        <source>cannot open the raster &quot;%1&quot;: %2</source>
        <translation>das Raster &quot;%1&quot; lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>GDAL cannot warp it onto the study grid: %1</source>
        <translation>GDAL kann es nicht auf das Gitter der Studie umprojizieren: %1</translation>
    </message>
    <message>
        <source>GDAL cannot compute the slope: %1</source>
        <translation>GDAL kann die Hangneigung nicht berechnen: %1</translation>
    </message>
    <message>
        <source>cannot open the features &quot;%1&quot;: %2</source>
        <translation>die Objekte &quot;%1&quot; lassen sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no layer %2; its layers: %3</source>
        <translation>&quot;%1&quot; hat keinen Layer %2; seine Layer: %3</translation>
    </message>
    <message>
        <source>OGR does not take the filter &quot;where&quot; %1: %2</source>
        <translation>OGR nimmt den Filter &quot;where&quot; %1 nicht an: %2</translation>
    </message>
    <message>
        <source>no feature of layer &quot;%1&quot; is left to measure the distance to; check &quot;where&quot; and the layer</source>
        <translation>vom Layer &quot;%1&quot; bleibt kein Objekt, zu dem die Entfernung gemessen werden kann; prüfen Sie &quot;where&quot; und den Layer</translation>
    </message>
    <message>
        <source>cannot create the distance raster: %1</source>
        <translation>das Entfernungsraster lässt sich nicht anlegen: %1</translation>
    </message>
    <message>
        <source>GDAL cannot burn the features onto the study grid: %1</source>
        <translation>GDAL kann die Objekte nicht auf das Gitter der Studie brennen: %1</translation>
    </message>
    <message>
        <source>GDAL cannot compute the distances: %1</source>
        <translation>GDAL kann die Entfernungen nicht berechnen: %1</translation>
    </message>
    <message>
        <source> Add &quot;resample&quot; to warp a criterion onto it.</source>
        <translation> Fügen Sie &quot;resample&quot; hinzu, um ein Kriterium darauf umzuprojizieren.</translation>
    </message>
    <message>
        <source>cannot create a folder for the prepared criteria in &quot;%1&quot;: %2</source>
        <translation>in &quot;%1&quot; lässt sich kein Ordner für die vorbereiteten Kriterien anlegen: %2</translation>
    </message>
    <message>
        <source>%1: no criterion is a raster as it is, so the study has no grid to lie on; add &quot;grid&quot;: {&quot;like&quot;: &quot;FILE&quot;} with a raster on the grid the result should have</source>
        <translation>%1: kein Kriterium ist ein Raster, wie es ist, also hat die Studie kein Gitter; fügen Sie &quot;grid&quot;: {&quot;like&quot;: &quot;FILE&quot;} mit einem Raster auf dem Gitter hinzu, das das Ergebnis haben soll</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no north-up georeferencing (a geotransform without rotation); a study grid needs one</source>
        <translation>&quot;%1&quot; hat keine nordorientierte Georeferenzierung (eine Geotransformation ohne Drehung); ein Gitter der Studie braucht eine</translation>
    </message>
    <message>
        <source>%1: the uncertainty maps of &quot;sensitivity.outputs&quot; are exact for the weighted sum only, and &quot;combine&quot; is %2; leave &quot;outputs&quot; out (the weights&apos; uncertainty is still reported) or combine by &quot;weighted-sum&quot;</source>
        <translation>%1: die Unsicherheitskarten von &quot;sensitivity.outputs&quot; sind nur für die gewichtete Summe exakt, und &quot;combine&quot; ist %2; lassen Sie &quot;outputs&quot; weg (die Unsicherheit der Gewichte wird weiterhin berichtet) oder kombinieren Sie mit &quot;weighted-sum&quot;</translation>
    </message>
    <message>
        <source>the computed weights are not all positive although every judgement lies on Saaty&apos;s scale: this is a fault of tavimo&apos;s computation, not of the judgements; please report it with the judgements</source>
        <translation>die berechneten Gewichte sind nicht alle positiv, obwohl jedes Urteil auf Saatys Skala liegt: das ist ein Fehler in der Berechnung von tavimo, nicht in den Urteilen; bitte melden Sie ihn mit den Urteilen</translation>
    </message>
    <message>
        <source>%1 exists already; choose another path or %2 to replace it</source>
        <translation>%1 existiert bereits; wählen Sie einen anderen Pfad oder %2, um es zu ersetzen</translation>
    </message>
    <message>
        <source>%1 lies beside %2, and GDAL would read it as part of the new file; remove it, choose another path or %3 to replace it</source>
        <translation>%1 liegt neben %2, und GDAL würde sie als Teil der neuen Datei lesen; entfernen Sie sie, wählen Sie einen anderen Pfad oder %3, um sie zu ersetzen</translation>
    </message>
    <message>
        <source>cannot select the features: %1</source>
        <translation>die Objekte lassen sich nicht auswählen: %1</translation>
    </message>
    <message>
        <source>Every output was written; only the names of that map&apos;s classes are missing.</source>
        <translation>Alle Ausgaben wurden geschrieben; nur die Namen der Klassen dieser Karte fehlen.</translation>
    </message>
    <message>
        <source>GDAL could not write its prepared raster (%1); free some space on the disk holding &quot;%2&quot;, or choose another output folder</source>
        <translation>GDAL konnte sein vorbereitetes Raster nicht schreiben (%1); schaffen Sie Platz auf dem Datenträger mit &quot;%2&quot; oder wählen Sie einen anderen Ausgabeordner</translation>
    </message>
    <message>
        <source>field &quot;%1&quot; gives scores from %2 to %3, beyond what an integer raster holds; choose scores between -2147483647 and 2147483647</source>
        <translation>Feld &quot;%1&quot; ergibt Bewertungen von %2 bis %3, mehr als ein Ganzzahl-Raster fasst; wählen Sie Bewertungen zwischen -2147483647 und 2147483647</translation>
    </message>
    <message>
        <source>The scores were not written: cancelled.</source>
        <translation>Die Bewertungen wurden nicht geschrieben: abgebrochen.</translation>
    </message>
    <message>
        <source>GDAL cannot write the scores to &quot;%1&quot;: %2</source>
        <translation>GDAL kann die Bewertungen nicht nach &quot;%1&quot; schreiben: %2</translation>
    </message>
    <message>
        <source>The preparation of the criteria was cancelled.</source>
        <translation>Die Vorbereitung der Kriterien wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1: %2: &quot;%3&quot; would read its source &quot;%4&quot; over the network, and network access is switched off for this run; allow it (tavimo run --allow-network, or Processing&apos;s ALLOW_NETWORK) if you trust the analysis file and the server</source>
        <translation>%1: %2: &quot;%3&quot; würde seine Quelle &quot;%4&quot; über das Netzwerk lesen, und der Netzwerkzugriff ist für diesen Lauf abgeschaltet; erlauben Sie ihn (tavimo run --allow-network oder ALLOW_NETWORK in Processing), wenn Sie der Analysedatei und dem Server vertrauen</translation>
    </message>
</context>
<context>
    <name>tavimo::ui::QtModalServices</name>
    <message>
        <source>The folder %1 does not exist.
Please choose an existing folder.</source>
        <translation>Der Ordner %1 existiert nicht.
Bitte wählen Sie einen vorhandenen Ordner.</translation>
    </message>
</context>
</TS>
