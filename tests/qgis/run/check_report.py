# Checks what drive_wizard.py found inside QGIS; exits non-zero with every mismatch.
import json
import os
import sys

report = json.load(open(sys.argv[1]))
steps = {step["step"]: step for step in report["steps"]}
problems = list(report["errors"])


def expect(what, actual, expected):
    if actual != expected:
        problems.append("%s: %r, expected %r" % (what, actual, expected))


action = steps.get("action", {})
expect("AHP under Plugins > Developer Samples", action.get("found"), True)
expect("caption", action.get("text"), "AHP")
expect("status tip", action.get("statusTip"), "Use the AHP")
expect("enabled", action.get("enabled"), True)
expect("on the plug-in toolbar", action.get("onToolbar"), True)
step1 = steps.get("step 1", {})
# The integer rasters of the sample map in map order: no vectors, no Float32 elevation.
expect("step 1 lists", step1.get("listed"), ["slope", "landuse", "road_distance", "river_distance", "soil"])
expect("criteria", steps.get("criteria", {}).get("chosen"), ["slope", "landuse", "soil"])
again = steps.get("step 1 again", {})
expect("step 1 after < Previous", again.get("chosen"), ["slope", "landuse", "soil"])
expect("step 2 hidden behind step 1", again.get("stepTwoShown"), False)
expect("step 2 after Next > again", steps.get("step 2 again", {}).get("cells"),
       steps.get("preferences", {}).get("cells"))
expect("a judgement typed before < Previous", (steps.get("step 2 again", {}).get("cells") or [[None, None]])[0][1], "3")
result = steps.get("result", {})
expect("top of the layer tree", (result.get("tree") or [None])[0], "ahpResult1")
expect("renderer", result.get("renderer"), "singlebandpseudocolor")
expect("band", result.get("band"), 1)
ramp = result.get("ramp") or []
expect("ramp colours", [colour for _, colour in ramp], ["#ff0000", "#00ff00"])
source = result.get("source") or ""
# The project was saved: its results go beside it.
results = os.path.join(os.path.dirname(sys.argv[1]), "project", "tavimo_results")
expect("result folder", os.path.dirname(source), results)
german = os.environ.get("TAVIMO_QGIS_LANG") == "de"
expect("group path in the tooltip", step1.get("soilTooltip"),
       "Gruppe: study / terrain" if german else "Group: study / terrain")
expect("step 1's title", step1.get("title"),
       "AHP - Kriterien festlegen - Schritt 1 von 2" if german else "AHP - specify criteria - step 1 of 2")
# With its Alt+letter, the caption's first.
expect("Next", step1.get("next"), "&Weiter >" if german else "&Next >")
expect("the menu under Plugins", steps.get("menu", {}).get("title"),
       "Entwicklerbeispiele" if german else "Developer Samples")
# The value prompt asks in the user's language, its buttons too (Qt's own translation).
prompt = steps.get("prompt", {})
expect("the value prompt's question", (prompt.get("label") or "").split("'")[0],
       "Ist Kriterium " if german else "Is criterion ")
expect("the value prompt's buttons", prompt.get("buttons"), ["Abbrechen", "OK"] if german else ["Cancel", "OK"])
message = result.get("message") or ""
if "ahpResult1" not in message or source not in message:
    problems.append("message bar: %r does not name ahpResult1 and %s" % (message, source))
log = steps.get("log", {})
if not any("ahpResult1" in line for line in log.get("tavimo", [])):
    problems.append("no word of ahpResult1 in the tavimo log: %r" % log.get("tavimo"))
expect("Open folder opens", log.get("opened"), [results])
expect("Help in step 1 and step 2", log.get("help"), [["user-guide.html", "step1"], ["user-guide.html", "step2"]])
expect("result folder setting", steps.get("settings", {}).get("resultFolder"), "/tmp/own results")
processing = steps.get("processing", {})
expect("Processing provider", processing.get("provider"), True)
expect("algorithms", processing.get("algorithms"),
       ["tavimo:ahpweights", "tavimo:classifysuitability", "tavimo:runanalysis", "tavimo:sensitivity",
        "tavimo:standardise", "tavimo:weightedoverlay"])
# The overlay's dialog scrolled to its combination method and exclusions for the photograph.
expect("overlay decisions in view", steps.get("overlay decisions", {}).get("shown"), True)
# Classify suitability run from its dialog: the classes open under their labels, the area
# table as a table of 5 classes and the excluded and no-data rows, the sites as polygons.
classified = steps.get("classified", {})
expect("classify suitability succeeded", classified.get("ok"), True)
expect("class raster drawn as", classified.get("renderer"), "paletted")
labels = classified.get("labels") or []
expect("class labels", labels[:5], ["poor", "low", "medium", "good", "best"])
expect("area table rows", classified.get("areaRows"), 7)
expect("area table without geometry", classified.get("areaGeometry"), False)
expect("sites drawn as outlines", classified.get("sitesFilled"), False)
if not classified.get("sites"):
    problems.append("no candidate sites loaded: %r" % classified)

if step1.get("parentedToQgis") is not True:
    # Not a failure of the run: the dialogs still open centred over QGIS, modal.
    print("note: the wizard's windows are not parented to QGIS's main window", file=sys.stderr)

if problems:
    print("The run inside QGIS went wrong:\n  " + "\n  ".join(problems), file=sys.stderr)
    sys.exit(1)
print("QGIS run: plug-in loaded, wizard opened, %s added" % os.path.basename(source))
