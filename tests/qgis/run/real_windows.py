# Runs inside the real QGIS (qgis --code) on a display with a window manager: the wizard as a
# user meets it, with mouse clicks and key presses on the real windows and every dialog in its
# own real modal loop. One QGIS start, one wizard session per case:
#
#   - a fraction typed into the value prompt ("1/3"), then Escape: the question, No keeps the
#     grid, Escape and Yes closes step 2;
#   - Escape without typed values closes step 2 at once; on the way, how the window manager
#     holds step 1: owned by QGIS's main window, minimised and restored with it, neither
#     resizable nor maximisable;
#   - twenty criteria scrolled to the far corner: the header row and column stay in view;
#   - Cancel in the progress window over inputs too large to compute in the meantime (billions of
#     cells, hardly anything on disk): back to step 2, the grid intact, no layer added.
#
# Every finding goes into report.json in TAVIMO_QGIS_RUN_DIR; QGIS then exits.
#
# The steps wait for their window from a timer, which fires inside whatever modal loop runs. A
# step that waits longer than STEP_TIMEOUT_S ends the run at once, with what was on screen in the
# report: closing the wizard's windows could itself open a question nobody would answer.

import json
import os
import subprocess
import time
import traceback
from collections import deque

from osgeo import gdal, osr
from qgis.PyQt.QtCore import QCoreApplication, QMetaObject, QPoint, Qt, QTimer
from qgis.PyQt.QtTest import QTest
from qgis.PyQt.QtWidgets import (QAbstractButton, QApplication, QCheckBox, QInputDialog, QLabel, QLineEdit,
                                 QListWidget, QMessageBox, QProgressDialog, QTableView, QTableWidget, QTreeWidget)
from qgis.core import QgsProject, QgsRasterLayer
from qgis.utils import iface

RUN_DIR = os.environ["TAVIMO_QGIS_RUN_DIR"]
SAMPLES = os.environ["TAVIMO_SAMPLES"]
SCREENSHOTS = os.environ.get("TAVIMO_SCREENSHOTS", RUN_DIR)
STEP_TIMEOUT_S = 20
POLL_MS = 50
STEP1 = "frm_ahpCritDef"
STEP2 = "frm_ahpCritWeights"
SAMPLE_LAYERS = ["slope", "landuse", "road_distance", "river_distance", "soil"]

report = {"errors": [], "cases": []}

# The plug-in's menu under Plugins, titled in the language QGIS runs in.
MENU_TITLES = {"Developer Samples", QCoreApplication.translate("tavimo::qgis", "Developer Samples")}


def expect(what, actual, expected):
    if actual != expected:
        report["errors"].append("%s: %r, expected %r" % (what, actual, expected))


def finish(status=0):
    with open(os.path.join(RUN_DIR, "report.json"), "w") as out:
        json.dump(report, out, indent=2)
    if status:
        os._exit(status)
    QgsProject.instance().removeAllMapLayers()
    QgsProject.instance().setDirty(False)
    iface.actionExit().trigger()


def screenshot(name):
    QApplication.primaryScreen().grabWindow(0).save(os.path.join(SCREENSHOTS, name))


def shown_windows():
    return ["%s %r" % (w.objectName() or type(w).__name__, w.windowTitle())
            for w in QApplication.topLevelWidgets() if w.isVisible()]


def give_up(why):
    report["errors"].append("%s; windows shown: %s" % (why, ", ".join(shown_windows())))
    screenshot("real-windows-failure.png")
    finish(3)


# --- the steps ----------------------------------------------------------------------------

steps = deque()
step_started = [0.0]


def trace(what):
    # Line by line as the run goes: what the last step was, should QGIS be stopped from outside.
    with open(os.path.join(RUN_DIR, "steps.log"), "a") as out:
        out.write("%.1f %s\n" % (time.monotonic(), what))


def then(what, find, act):
    steps.append((what, find, act))


def poll():
    # Scheduled before acting: an action may open a modal loop, in which the next step runs.
    QTimer.singleShot(POLL_MS, poll)
    if not steps:
        return
    what, find, act = steps[0]
    try:
        window = find()
        if window is None:
            if time.monotonic() - step_started[0] > STEP_TIMEOUT_S:
                give_up("waited %d s for %s" % (STEP_TIMEOUT_S, what))
            return
        steps.popleft()
        step_started[0] = time.monotonic()
        trace(what)
        act(window)
    except Exception:
        give_up("%s failed:\n%s" % (what, traceback.format_exc()))


def on_top(name, ready=lambda window: True):
    """The window named name once it is exposed and nothing modal lies over it."""
    def find():
        modal = QApplication.activeModalWidget()
        if modal is None or modal.objectName() != name or not modal.isVisible():
            return None
        handle = modal.windowHandle()
        if handle is None or not handle.isExposed() or not ready(modal):
            return None
        return modal
    return find


def visible(kind):
    def find():
        for widget in QApplication.topLevelWidgets():
            if isinstance(widget, kind) and widget.isVisible() and widget.windowHandle() \
                    and widget.windowHandle().isExposed():
                return widget
        return None
    return find


def child(window, kind, name):
    found = window.findChild(kind, name)
    if found is None:
        raise RuntimeError("no %s in %s" % (name, window.objectName()))
    return found


def click(window, name):
    QTest.mouseClick(child(window, QAbstractButton, name), Qt.LeftButton)


def click_from_the_display(widget):
    """A real click through the X server, arriving from the event loop once this step has
    returned: the work it starts runs with no step of the script on the stack."""
    centre = widget.mapToGlobal(widget.rect().center())
    subprocess.Popen(["xdotool", "mousemove", "--sync", str(centre.x()), str(centre.y()), "click", "1"])


def add_criteria(step1, names):
    layers = child(step1, QListWidget, "ListMapLayers")
    for name in names:
        found = layers.findItems(name, Qt.MatchExactly)
        if not found:
            raise RuntimeError("step 1 does not list %s" % name)
        layers.scrollToItem(found[0])
        QTest.mouseClick(layers.viewport(), Qt.LeftButton, Qt.NoModifier, layers.visualItemRect(found[0]).center())
        click(step1, "BtnLeftToRight")


def grid(step2):
    return child(step2, QTableWidget, "preferenceMatrixGrid")


def cell(step2, row, column):
    item = grid(step2).item(row, column)
    return item.text() if item else ""


def judge(row, column, value):
    def double_click(step2):
        table = grid(step2)
        index = table.model().index(row, column)
        table.scrollTo(index)
        QTest.mouseDClick(table.viewport(), Qt.LeftButton, Qt.NoModifier, table.visualRect(index).center())

    def type_value(prompt):
        field = prompt.findChild(QLineEdit)
        QTest.keyClicks(field, value)
        QTest.keyClick(field, Qt.Key_Return)

    then("step 2 for the judgement %s" % value, on_top(STEP2), double_click)
    then("the value prompt", visible(QInputDialog), type_value)


def question(answer, text="Discard the preference values?"):
    def act(box):
        expect("the question", box.text(), text)
        QTest.mouseClick(box.button(answer), Qt.LeftButton)
    then("the question before discarding", visible(QMessageBox), act)


def start_wizard():
    # Queued, so that the wizard runs from the event loop as after a click on the menu entry.
    menu = [a for a in iface.pluginMenu().actions() if a.text() in MENU_TITLES][0].menu()
    ahp = [a for a in menu.actions() if a.objectName() == "CommandName_Ahp"][0]
    QMetaObject.invokeMethod(ahp, "trigger", Qt.QueuedConnection)


def step1_cancel(expected_criteria=None):
    def act(step1):
        if expected_criteria is not None:
            criteria = child(step1, QTreeWidget, "criteriaListView")
            expect("step 1 as it was left", [criteria.topLevelItem(i).text(0)
                                             for i in range(criteria.topLevelItemCount())], expected_criteria)
        click(step1, "CancelButton")
    then("step 1 again, to end the wizard", on_top(STEP1), act)


# --- the window manager's view of a window -------------------------------------------------

def xprop(window, name):
    out = subprocess.run(["xprop", "-id", str(int(window.winId())), name], capture_output=True, text=True).stdout
    return out.split("=", 1)[1].strip() if "=" in out else out.strip()


def wm_state(window):
    out = subprocess.run(["xprop", "-id", str(int(window.winId())), "WM_STATE"], capture_output=True,
                         text=True).stdout
    return "Iconic" if "Iconic" in out else "Normal" if "Normal" in out else out.strip()


def window_manager_checks(step1):
    main = iface.mainWindow()
    owner = xprop(step1, "WM_TRANSIENT_FOR").split("#")[-1].strip()
    expect("step 1 is owned by QGIS's main window", owner, hex(int(main.winId())))
    allowed = xprop(step1, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
        if action in allowed:
            report["errors"].append("step 1 has a fixed size, yet the window manager offers %s" % action)
    expect("minimise offered", "_NET_WM_ACTION_MINIMIZE" in allowed, True)


def asking_until(command, condition):
    """A find that asks the window manager (command, on step 1's window) until condition holds:
    a request sent before a busy manager has taken the window in is dropped, so it is sent
    again, at most once a second, as a user clicks again."""
    asked = [0.0]

    def find(step1):
        if condition(step1):
            return True
        if time.monotonic() - asked[0] > 1.0:
            asked[0] = time.monotonic()
            subprocess.run(command(step1))
        return False
    return find


# What the title bar's minimise button asks of the window manager, and then a click on QGIS's
# entry in a task bar.
minimised_together = asking_until(
    lambda step1: ["xdotool", "windowminimize", str(int(step1.winId()))],
    lambda step1: wm_state(step1) == "Iconic" and wm_state(iface.mainWindow()) == "Iconic")
restored_together = asking_until(
    lambda step1: ["xdotool", "windowactivate", str(int(iface.mainWindow().winId()))],
    lambda step1: wm_state(step1) == "Normal" and wm_state(iface.mainWindow()) == "Normal")


# --- the cases ----------------------------------------------------------------------------

def fraction_and_escape_with_typed_values():
    then("step 1", on_top(STEP1), lambda step1: (add_criteria(step1, ["slope", "landuse"]), click(step1, "NextButton")))
    judge(1, 2, "1/3")  # as the prompt's "(1/x)" invites

    def check_and_escape(step2):
        expect("the fraction typed", cell(step2, 1, 2), "0.3333333")
        expect("its mirror", cell(step2, 2, 1), "3")
        QTest.keyClick(step2, Qt.Key_Escape)  # returns once the question is answered
        expect("No keeps step 2", step2.isVisible(), True)
    then("Escape with a value typed", on_top(STEP2), check_and_escape)
    question(QMessageBox.No)

    def escape_again(step2):
        expect("No keeps the value", cell(step2, 1, 2), "0.3333333")
        QTest.keyClick(step2, Qt.Key_Escape)
    then("step 2 kept", on_top(STEP2), escape_again)
    question(QMessageBox.Yes)
    then("step 2 closed", lambda: None if QApplication.activeModalWidget() else iface.mainWindow(),
         lambda main: start_wizard())
    step1_cancel(["slope", "landuse"])


def escape_without_typed_values_and_the_window_manager():
    then("step 1", on_top(STEP1), window_manager_checks)
    then("step 1 and QGIS minimised together", lambda: step1_if(minimised_together), lambda step1: None)
    then("step 1 and QGIS restored together", lambda: step1_if(restored_together), lambda step1: None)

    def next_step(step1):
        add_criteria(step1, ["slope", "landuse"])
        click(step1, "NextButton")
    then("step 1, restored, in use", on_top(STEP1), next_step)

    def escape(step2):
        QTest.keyClick(step2, Qt.Key_Escape)
        expect("a question after Escape without typed values", visible(QMessageBox)() is None, True)
    then("Escape on an untouched step 2", on_top(STEP2), escape)
    then("step 2 closed at once", lambda: None if QApplication.activeModalWidget() else iface.mainWindow(),
         lambda main: start_wizard())
    step1_cancel()


def step1_if(condition):
    for widget in QApplication.topLevelWidgets():
        if widget.objectName() == STEP1 and widget.isVisible():
            return widget if condition(widget) else None
    return None


COPIES = ["slope_copy%d" % i for i in range(1, 16)]


def headers_stay_in_view_whatever_is_scrolled():
    criteria = SAMPLE_LAYERS + COPIES
    then("step 1", on_top(STEP1), lambda step1: (add_criteria(step1, criteria), click(step1, "NextButton")))
    judge(20, 19, "5")  # the far corner: scrolls right and down

    def check(step2):
        table = grid(step2)
        expect("scrolled right", table.horizontalScrollBar().value() > 0, True)
        expect("scrolled down", table.verticalScrollBar().value() > 0, True)
        expect("the far corner", cell(step2, 20, 19), "5")
        screenshot("qgis-real-windows-scrolled-grid.png")

        def drawn_at(point):
            # What the user sees there: a cell of the grid itself, or of the frozen header views.
            global_point = table.viewport().mapToGlobal(point)
            shown = QApplication.widgetAt(global_point)
            part = shown.parentWidget() if shown is not None else None
            if not isinstance(part, QTableView) or part is table:
                return "(a scrolled cell)"
            return part.indexAt(shown.mapFromGlobal(global_point)).data()
        corner = table.visualRect(table.model().index(20, 19))
        expect("row header at the left edge", drawn_at(QPoint(5, corner.center().y())), criteria[-1])
        expect("column header at the top edge", drawn_at(QPoint(corner.center().x(), 3)), criteria[18])
        click(step2, "cmdcancel")
    then("the scrolled grid", on_top(STEP2), check)
    question(QMessageBox.Yes)  # Cancel asks, as Escape does, before typed values are lost
    then("the wizard closed", lambda: None if QApplication.activeModalWidget() else iface.mainWindow(),
         lambda main: start_wizard())
    step1_cancel()


def cancel_in_the_progress_returns_to_step_two():
    layers_before = len(QgsProject.instance().mapLayers())

    def to_step2(step1):
        add_criteria(step1, ["wide_a", "wide_b"])
        click(step1, "NextButton")
    then("step 1", on_top(STEP1), to_step2)
    judge(1, 2, "3")

    def ok(step2):
        step2.findChild(QCheckBox, "checkReportFile").setChecked(False)
        click(step2, "cmdCalcAhpWeights")
        click_from_the_display(child(step2, QAbstractButton, "cmdCalcResultMap"))
    then("Compute and Ok", on_top(STEP2), ok)

    def cancel(progress):
        screenshot("qgis-real-windows-progress.png")
        QTest.mouseClick(progress.findChild(QAbstractButton), Qt.LeftButton)
    then("the progress window", visible(QProgressDialog), cancel)

    # Step 2 is on top again as soon as the progress closes, a moment before the cancelled run
    # has come back and said so: wait for its word.
    def noticed(step2):
        return bool(child(step2, QLabel, "LabelNotice").text())

    def after_cancel(step2):
        expect("the notice", child(step2, QLabel, "LabelNotice").text(),
               "The result map was cancelled: nothing was added to the map.")
        expect("the grid after the cancel", (cell(step2, 1, 2), cell(step2, 2, 1)), ("3", "0.3333"))
        expect("layers after the cancel", len(QgsProject.instance().mapLayers()), layers_before)
        screenshot("qgis-real-windows-after-cancel.png")
        QTest.keyClick(step2, Qt.Key_Escape)
    then("step 2 after the cancel", on_top(STEP2, noticed), after_cancel)
    question(QMessageBox.Yes)
    then("step 2 closed", lambda: None if QApplication.activeModalWidget() else iface.mainWindow(),
         lambda main: start_wizard())
    step1_cancel(["wide_a", "wide_b"])


CASES = [fraction_and_escape_with_typed_values, escape_without_typed_values_and_the_window_manager,
         headers_stay_in_view_whatever_is_scrolled, cancel_in_the_progress_returns_to_step_two]


# --- the map ------------------------------------------------------------------------------

def write_wide_raster(path):
    """A raster too large to compute before Cancel is pressed, and almost nothing on disk: its
    tiles are left unwritten (GDAL reads them as 0), 6.4 billion cells of a Byte criterion."""
    dataset = gdal.GetDriverByName("GTiff").Create(path, 80000, 80000, 1, gdal.GDT_Byte,
                                                    ["TILED=YES", "SPARSE_OK=TRUE"])
    dataset.SetGeoTransform([500000, 10, 0, 5600000, 0, -10])
    reference = osr.SpatialReference()
    reference.ImportFromEPSG(25832)
    dataset.SetProjection(reference.ExportToWkt())
    dataset = None


def load_map():
    project = QgsProject.instance()
    for name in SAMPLE_LAYERS:
        project.addMapLayer(QgsRasterLayer(os.path.join(SAMPLES, name + ".tif"), name, "gdal"))
    for name in COPIES:
        project.addMapLayer(QgsRasterLayer(os.path.join(SAMPLES, "slope.tif"), name, "gdal"))
    for name in ("wide_a", "wide_b"):
        path = os.path.join(RUN_DIR, name + ".tif")
        write_wide_raster(path)
        project.addMapLayer(QgsRasterLayer(path, name, "gdal"))
    os.makedirs(os.path.join(RUN_DIR, "project"), exist_ok=True)
    project.write(os.path.join(RUN_DIR, "project", "study.qgz"))


def run_cases():
    window = iface.mainWindow()
    window.setWindowState(Qt.WindowNoState)
    window.setGeometry(0, 0, 1280, 800)
    load_map()
    pending = deque(CASES)

    def next_case():
        if steps or QApplication.activeModalWidget() is not None:
            QTimer.singleShot(POLL_MS, next_case)
            return
        if not pending:
            finish()
            return
        case = pending.popleft()
        report["cases"].append(case.__name__)
        trace("case: " + case.__name__)
        case()
        step_started[0] = time.monotonic()
        start_wizard()
        QTimer.singleShot(POLL_MS, next_case)

    step_started[0] = time.monotonic()
    poll()
    next_case()


def guarded_start():
    try:
        run_cases()
    except Exception:
        give_up("the run did not start:\n" + traceback.format_exc())


QTimer.singleShot(1000, guarded_start)
