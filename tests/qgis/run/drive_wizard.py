# Runs inside the real QGIS (qgis --code): loads the sample map (two layers in a group)
# and saves it as a project, finds the AHP action under Plugins > Developer Samples, opens
# the wizard, takes a screenshot of step 1, goes through both steps (step 2 back to step 1
# with < Previous and forward again with Next >, each in its own modal loop), and checks and
# photographs the result layer, the message bar's word on it (and its Open folder button),
# the "tavimo" log and the Processing Toolbox entry. Every finding goes into report.json in TAVIMO_QGIS_RUN_DIR; QGIS then exits.
#
# The wizard's dialogs are modal: each step schedules the next one on a timer before
# it presses a button that opens a dialog, and the timer fires inside that dialog's
# event loop. A step waits for its window to be shown and exposed, up to STEP_TIMEOUT_S on a
# busy machine; past that the run ends at once with the report, since closing the wizard
# could itself open a question nobody would answer.

import json
import os
import time
import traceback

from qgis.PyQt.QtCore import QCoreApplication, QEvent, QObject, QTimer, Qt, pyqtSlot
from qgis.PyQt.QtGui import QDesktopServices, QKeyEvent
from qgis.PyQt.QtWidgets import (QAbstractButton, QApplication, QCheckBox, QDockWidget, QInputDialog,
                                 QLabel, QLineEdit, QListWidget, QMessageBox, QPushButton, QTableWidget,
                                 QPlainTextEdit, QTreeWidget)
from qgis.core import QgsApplication, QgsProject, QgsRasterLayer, QgsVectorLayer
from qgis.utils import iface

RUN_DIR = os.environ["TAVIMO_QGIS_RUN_DIR"]
SAMPLES = os.environ["TAVIMO_SAMPLES"]
SCREENSHOTS = os.environ.get("TAVIMO_SCREENSHOTS", RUN_DIR)
CRITERIA = ["slope", "landuse", "soil"]
STEP_DELAY_MS = 400
STEP_TIMEOUT_S = 20
POLL_MS = 50
STEP1 = ("AHP - specify criteria - step 1 of 2", "frm_ahpCritDef")
STEP2 = ("AHP - calculate weights - step 2 of 2", "frm_ahpCritWeights")

report = {"steps": [], "errors": [], "log": [], "opened": []}


def logged(message, tag, level):
    if tag == "tavimo":
        report["log"].append(message)


QgsApplication.messageLog().messageReceived.connect(logged)


class FolderOpener(QObject):
    """Stands in for the file manager: records the folders the plug-in asks to open."""

    @pyqtSlot("QUrl")
    def open(self, url):
        if url.hasFragment():  # the user guide at a section
            report.setdefault("help", []).append((os.path.basename(url.toLocalFile()), url.fragment()))
        else:
            report["opened"].append(url.toLocalFile())


opener = FolderOpener()
QDesktopServices.setUrlHandler("file", opener, "open")


def note(step, **facts):
    report["steps"].append(dict(step=step, **facts))


def finish():
    with open(os.path.join(RUN_DIR, "report.json"), "w") as out:
        json.dump(report, out, indent=2)
    # Nothing to keep: a checkout under the system temp folder (as a CI clone may be) makes
    # QGIS ask about temporary layers on exit, and an unsaved project makes it ask whether to
    # save; either question would wait for ever.
    QgsProject.instance().removeAllMapLayers()
    QgsProject.instance().setDirty(False)
    iface.actionExit().trigger()


def guarded(step):
    def run():
        try:
            step()
        except Exception:
            report["errors"].append(traceback.format_exc())
            finish()
    return run


def later(step, delay=STEP_DELAY_MS):
    QTimer.singleShot(delay, guarded(step))


def give_up(why):
    report["errors"].append(why)
    with open(os.path.join(RUN_DIR, "report.json"), "w") as out:
        json.dump(report, out, indent=2)
    os._exit(3)


def when_shown(what, find, step):
    """Runs step(window) once find() gives a window that is shown and exposed."""
    started = time.monotonic()

    def poll():
        try:
            window = find()
            if window is not None and window.windowHandle() is not None and window.windowHandle().isExposed():
                step(window)
            elif time.monotonic() - started > STEP_TIMEOUT_S:
                shown = [w.windowTitle() for w in QApplication.topLevelWidgets() if w.isVisible()]
                give_up("waited %d s for %s; windows shown: %s" % (STEP_TIMEOUT_S, what, shown))
            else:
                QTimer.singleShot(POLL_MS, poll)
        except Exception:
            give_up("%s failed:\n%s" % (what, traceback.format_exc()))
    QTimer.singleShot(POLL_MS, poll)


LANGUAGE = os.environ.get("TAVIMO_QGIS_LANG", "")
# The plug-in's menu under Plugins, titled in the language QGIS runs in.
MENU_TITLES = {"Developer Samples", QCoreApplication.translate("tavimo::qgis", "Developer Samples")}


def screenshot(name):
    QApplication.processEvents()
    if LANGUAGE:
        name = name.replace(".png", "-%s.png" % LANGUAGE)
    path = os.path.join(SCREENSHOTS, name)
    QApplication.primaryScreen().grabWindow(0).save(path)
    return path


def top_dialog(title, context=None):
    # The wizard's titles in the language QGIS runs in.
    titles = {title, QCoreApplication.translate(context, title)} if context else {title}
    for widget in QApplication.topLevelWidgets():
        if widget.isVisible() and widget.windowTitle() in titles:
            return widget
    return None


def button(window, name):
    found = window.findChild(QAbstractButton, name)
    if found is None:
        raise RuntimeError("no button %s in %s" % (name, window.windowTitle()))
    return found


def load_sample_map():
    project = QgsProject.instance()
    layers = [("roads", "roads.geojson"), ("river", "river.geojson"), ("slope", "slope.tif"),
              ("landuse", "landuse.tif"), ("road_distance", "road_distance.tif"),
              ("river_distance", "river_distance.tif"), ("soil", "soil.tif"),
              ("elevation", "elevation.tif")]
    root = project.layerTreeRoot()
    # The last two in a group within a group: step 1 lists them too, in drawing order.
    terrain = None
    for name, source in layers:
        path = os.path.join(SAMPLES, source)
        layer = QgsVectorLayer(path, name, "ogr") if source.endswith(".geojson") \
            else QgsRasterLayer(path, name, "gdal")
        project.addMapLayer(layer, False)
        if name in ("soil", "elevation"):
            terrain = terrain or root.addGroup("study").addGroup("terrain")
            terrain.addLayer(layer)
        else:
            root.addLayer(layer)
    # Saved: the results then go beside the project file.
    os.makedirs(os.path.join(RUN_DIR, "project"), exist_ok=True)
    project.write(os.path.join(RUN_DIR, "project", "study.qgz"))
    iface.mapCanvas().setDestinationCrs(project.mapLayersByName("slope")[0].crs())
    iface.mapCanvas().setExtent(project.mapLayersByName("slope")[0].extent())
    iface.mapCanvas().refresh()


def start():
    window = iface.mainWindow()
    # The same place and size whatever the window manager makes of it, for the screenshots.
    window.setWindowState(Qt.WindowNoState)
    window.setGeometry(0, 0, 1280, 800)
    load_sample_map()
    actions = [a for a in iface.pluginMenu().actions() if a.text() in MENU_TITLES]
    note("menu", developerSamples=bool(actions), title=actions[0].text() if actions else None)
    if not actions:
        raise RuntimeError("no Developer Samples menu under Plugins")
    entries = actions[0].menu().actions()
    ahp = [a for a in entries if a.objectName() == "CommandName_Ahp"]
    note("action", entries=[a.text() for a in entries], found=bool(ahp),
         text=ahp[0].text() if ahp else None, statusTip=ahp[0].statusTip() if ahp else None,
         enabled=ahp[0].isEnabled() if ahp else None,
         onToolbar=bool(ahp) and ahp[0] in iface.pluginToolBar().actions())
    if not ahp:
        raise RuntimeError("no AHP action under Plugins > Developer Samples")
    when_shown("step 1", lambda: top_dialog(*STEP1), step_one)
    ahp[0].trigger()  # returns when the wizard has closed
    later(check_result)


def step_one(dialog):
    layers = dialog.findChild(QListWidget, "ListMapLayers")
    listed = [layers.item(i).text() for i in range(layers.count())]
    tooltips = {layers.item(i).text(): layers.item(i).toolTip() for i in range(layers.count())}
    main = iface.mainWindow()
    # Owned by QGIS's main window, or at least kept above it by the window manager.
    parented = (dialog.parentWidget() is not None and dialog.parentWidget().window() is main) or \
        (dialog.windowHandle() is not None and dialog.windowHandle().transientParent() is main.windowHandle())
    note("step 1", listed=listed, parentedToQgis=parented, soilTooltip=tooltips.get("soil"),
         title=dialog.windowTitle(), next=button(dialog, "NextButton").text())
    for name in CRITERIA:
        item = layers.findItems(name, Qt.MatchExactly)[0]
        layers.setCurrentItem(item)
        button(dialog, "BtnLeftToRight").click()
    button(dialog, "cmdHelp").click()
    criteria = dialog.findChild(QTreeWidget, "criteriaListView")
    note("criteria", chosen=[criteria.topLevelItem(i).text(1) for i in range(criteria.topLevelItemCount())])
    later(lambda: leave_step_one(dialog))


def leave_step_one(dialog):
    screenshot("qgis-wizard-step1.png")
    when_shown("step 2", lambda: top_dialog(*STEP2), step_two)
    button(dialog, "NextButton").click()


# Slope matters most, then land use, then soil (Saaty's scale, row over column).
PREFERENCES = [((1, 2), "3"), ((1, 3), "5"), ((2, 3), "2")]


def prompt():
    prompts = [w for w in QApplication.topLevelWidgets() if isinstance(w, QInputDialog) and w.isVisible()]
    return prompts[0] if prompts else None


def answer_prompt(value):
    def answer(dialog):
        buttons = [b.text() for b in dialog.findChildren(QPushButton) if b.isVisible()]
        note("prompt", label=dialog.labelText(), buttons=sorted(buttons))
        dialog.setTextValue(value)
        dialog.accept()
    return answer


def step_two(dialog):
    dialog.findChild(QCheckBox, "checkReportFile").setChecked(False)
    button(dialog, "cmdHelp").click()
    grid = dialog.findChild(QTableWidget, "preferenceMatrixGrid")
    for (row, column), value in PREFERENCES:
        grid.setCurrentCell(row, column)
        when_shown("the preference prompt", prompt, answer_prompt(value))
        # Enter on a cell opens the preference prompt, as a double-click does.
        QApplication.sendEvent(grid, QKeyEvent(QEvent.KeyPress, Qt.Key_Return, Qt.NoModifier, "\r"))
    note("preferences", cells=grid_cells(grid))
    # Back to step 1 and forward again, each step in its own modal loop: both come back
    # as they were left.
    when_shown("step 1 after < Previous", lambda: top_dialog(*STEP1),
               lambda step1: step_one_again(step1, dialog.windowTitle()))
    button(dialog, "cmdPreviousForm").click()


def grid_cells(grid):
    return [[grid.item(r, c).text() if grid.item(r, c) else "" for c in range(1, 4)] for r in range(1, 4)]


def step_one_again(dialog, step_two_title):
    criteria = dialog.findChild(QTreeWidget, "criteriaListView")
    note("step 1 again", chosen=[criteria.topLevelItem(i).text(1) for i in range(criteria.topLevelItemCount())],
         stepTwoShown=top_dialog(step_two_title) is not None)
    when_shown("step 2 after Next > again", lambda: top_dialog(*STEP2), step_two_again)
    button(dialog, "NextButton").click()


def step_two_again(dialog):
    note("step 2 again", cells=grid_cells(dialog.findChild(QTableWidget, "preferenceMatrixGrid")))
    later(answer_messages, 200)
    button(dialog, "cmdCalcAhpWeights").click()
    note("compute", weights=dialog.findChild(QPlainTextEdit, "MemoTextBox").toPlainText()
         if dialog.findChild(QPlainTextEdit, "MemoTextBox") else None)
    screenshot("qgis-wizard-step2.png")
    later(answer_messages, 200)
    button(dialog, "cmdCalcResultMap").click()


def answer_messages():
    # A message box during "Ok" is a failure of the run: keep its text and close it.
    for widget in QApplication.topLevelWidgets():
        if isinstance(widget, QMessageBox) and widget.isVisible():
            report["errors"].append("message: %s / %s" % (widget.windowTitle(), widget.text()))
            widget.accept()


def check_result():
    project = QgsProject.instance()
    tree = [layer.name() for layer in project.layerTreeRoot().findLayers()]
    results = project.mapLayersByName("ahpResult1")
    facts = {"tree": tree}
    if results:
        layer = results[0]
        renderer = layer.renderer()
        facts.update(source=layer.source(), renderer=renderer.type(), band=renderer.band())
        shader = renderer.shader().rasterShaderFunction()
        facts["ramp"] = [(item.value, item.color.name()) for item in shader.colorRampItemList()]
        layer.setOpacity(1.0)
        iface.mapCanvas().setExtent(layer.extent())
        iface.mapCanvas().refresh()
    items = [item for item in iface.messageBar().items() if item.objectName() == "tavimoResultMessage"]
    facts["message"] = items[0].text() if items else None
    note("result", **facts)
    if items:
        open_folder = items[0].findChild(QPushButton, "tavimoOpenResultFolder")
        if open_folder is not None:
            open_folder.click()
    later(photograph_result, 1500)


def photograph_result():
    screenshot("qgis-result.png")
    note("log", tavimo=list(report["log"]), opened=list(report["opened"]), help=report.get("help", []))
    later(show_toolbox)


def show_toolbox():
    registry = QgsApplication.processingRegistry()
    provider = registry.providerById("tavimo")
    note("processing", provider=provider is not None,
         algorithms=sorted(a.id() for a in provider.algorithms()) if provider else [])
    toolbox = iface.mainWindow().findChild(QDockWidget, "ProcessingToolbox")
    if toolbox is None:
        finish()
        return
    toolbox.show()
    toolbox.raise_()
    search = toolbox.findChild(QLineEdit)
    if search is not None:
        search.setText("AHP")
    later(photograph_toolbox, 800)


def open_algorithm_dialog(algorithm, then):
    """Opens the Processing dialog of algorithm and calls then with it once it is drawn."""
    try:
        import processing
        dialog = processing.createAlgorithmDialog(algorithm)
        dialog.show()
        dialog.resize(900, 700)
        dialog.move(180, 50)
        later(lambda: then(dialog), 800)
    except Exception:
        report["errors"].append(traceback.format_exc())
        finish()


def photograph_toolbox():
    screenshot("qgis-processing-toolbox.png")
    open_algorithm_dialog("tavimo:weightedoverlay", photograph_algorithm)


def photograph_algorithm(dialog):
    screenshot("qgis-processing-weighted-overlay.png")
    dialog.close()
    open_algorithm_dialog("tavimo:standardise", photograph_standardise)


def photograph_standardise(dialog):
    screenshot("qgis-processing-standardise.png")
    dialog.close()
    open_algorithm_dialog("tavimo:weightedoverlay", photograph_overlay_decisions)


def scroll_to(dialog, name):
    """Scrolls the dialog's parameters so that the widget of the parameter name is in view."""
    from qgis.PyQt.QtWidgets import QScrollArea
    for area in dialog.findChildren(QScrollArea):
        for label in area.widget().findChildren(QLabel):
            if label.text().startswith(name):
                area.ensureWidgetVisible(label, 0, 40)
                return True
    return False


def photograph_overlay_decisions(dialog):
    note("overlay decisions", shown=scroll_to(dialog, QCoreApplication.translate("tavimo::processing",
                                                                                   "Combination method")))
    later(lambda: photograph_then(dialog, "qgis-processing-overlay-decisions.png",
                                  lambda: open_algorithm_dialog("tavimo:classifysuitability",
                                                                photograph_classify)), 500)


def photograph_then(dialog, name, then):
    screenshot(name)
    dialog.close()
    then()


def photograph_classify(dialog):
    screenshot("qgis-processing-classify.png")
    run_classify(dialog)


CLASS_LABELS = ["poor", "low", "medium", "good", "best"]


def run_classify(dialog):
    """Classifies the wizard's result by Run in the dialog, the river's surroundings left out;
    the outputs open in the project, the classes drawn under their labels."""
    project = QgsProject.instance()
    outputs = os.path.join(RUN_DIR, "classified")
    os.makedirs(outputs, exist_ok=True)
    dialog.setParameters({
        "SUITABILITY": project.mapLayersByName("ahpResult1")[0],
        "EXCLUDE_FEATURES": project.mapLayersByName("river")[0],
        "EXCLUDE_BUFFER": 100,
        "CLASS_METHOD": 3,
        "CLASS_COUNT": 5,
        "LABELS": ", ".join(CLASS_LABELS),
        "MINIMUM_HECTARES": 2,
        "OUTPUT": os.path.join(outputs, "classes.tif"),
        "AREAS": os.path.join(outputs, "areas.csv"),
        "SITES": os.path.join(outputs, "sites.gpkg")})
    dialog.algorithmFinished.connect(lambda ok, results: later(lambda: check_classified(dialog, ok), 800))
    dialog.runButton().click()


def check_classified(dialog, ok):
    dialog.close()
    project = QgsProject.instance()
    loaded = {os.path.basename(layer.source().split("|")[0]): layer for layer in project.mapLayers().values()}
    classes = loaded.get("classes.tif")
    renderer = classes.renderer() if classes else None
    labels = [entry.label for entry in renderer.classes()] if renderer and renderer.type() == "paletted" else []
    areas = loaded.get("areas.csv")
    sites = loaded.get("sites.gpkg")
    note("classified", ok=ok, renderer=renderer.type() if renderer else None, labels=labels,
         areaRows=areas.featureCount() if areas else None, areaGeometry=areas.isSpatial() if areas else None,
         sites=sites.featureCount() if sites else None,
         sitesFilled=sites.renderer().symbol().symbolLayer(0).brushStyle() != Qt.NoBrush if sites else None)
    if classes:
        # The legend open on the classes' labels, for the photograph.
        project.layerTreeRoot().findLayer(classes.id()).setExpanded(True)
    iface.mapCanvas().refresh()
    later(photograph_classified, 1500)


def photograph_classified():
    screenshot("qgis-classified.png")
    open_settings()


def open_settings():
    settings = [a for a in iface.pluginMenu().actions() if a.text() in MENU_TITLES][0].menu().actions()
    settings = [a for a in settings if a.objectName() == "tavimoSettings"]
    if not settings:
        report["errors"].append("no tavimo settings... under Plugins > Developer Samples")
        finish()
        return
    when_shown("the settings dialog", lambda: top_dialog("tavimo settings", "tavimo::qgis"), fill_settings)
    settings[0].trigger()  # returns when the dialog has closed
    from qgis.core import QgsSettings
    # Where the plug-in keeps it: also the provider's entry in the Processing options.
    key = "Processing/Configuration/TAVIMO_RESULT_FOLDER"
    note("settings", resultFolder=QgsSettings().value(key, ""))
    QgsSettings().remove(key)
    finish()


def fill_settings(dialog):
    folder = dialog.findChild(QLineEdit, "resultFolderEdit")
    folder.setFocus()
    folder.selectAll()
    for key, text in ((Qt.Key_Delete, ""),) + tuple((0, c) for c in "/tmp/own results"):
        QApplication.sendEvent(folder, QKeyEvent(QEvent.KeyPress, key, Qt.NoModifier, text))
    screenshot("qgis-settings.png")
    QApplication.sendEvent(folder, QKeyEvent(QEvent.KeyPress, Qt.Key_Return, Qt.NoModifier, "\r"))


later(start, 1000)
