# Runs inside the real QGIS (qgis --code) on a display with a window manager, with the C++
# plug-in and the Python plug-in tavimo_processing enabled: the provider's entry in Options >
# Processing > Providers as a user meets it. The entry is there under "tavimo", its settings
# described in QGIS's language; a click on Activate's box and OK switch the provider off, as
# it then says itself; the folder typed there is the one the wizard's results go to.
#
# Findings go into report.json in TAVIMO_QGIS_RUN_DIR (check_findings.py); QGIS then exits. A
# step that waits longer than STEP_TIMEOUT_S ends the run with what was on screen.

import json
import os
import time
import traceback

from qgis.PyQt.QtCore import QCoreApplication, QPoint, Qt, QTimer
from qgis.PyQt.QtTest import QTest
from qgis.PyQt.QtWidgets import QApplication, QDialog, QDialogButtonBox, QLineEdit, QTreeView
from qgis.core import QgsApplication, QgsProject, QgsSettings
from qgis.utils import iface

RUN_DIR = os.environ["TAVIMO_QGIS_RUN_DIR"]
SCREENSHOTS = os.environ.get("TAVIMO_SCREENSHOTS", RUN_DIR)
SUFFIX = "-de" if os.environ.get("TAVIMO_QGIS_LANG") == "de" else ""
STEP_TIMEOUT_S = 20
POLL_MS = 100
FOLDER_KEY = "Processing/Configuration/TAVIMO_RESULT_FOLDER"
OWN_FOLDER = os.path.join(RUN_DIR, "own results")

report = {"errors": [], "cases": []}


def tr(text):
    return QCoreApplication.translate("tavimo::processing", text)


def expect(what, actual, expected):
    if actual != expected:
        report["errors"].append("%s: %r, expected %r" % (what, actual, expected))


def screenshot(name):
    QApplication.primaryScreen().grabWindow(0).save(os.path.join(SCREENSHOTS, name))


def finish(status=0):
    with open(os.path.join(RUN_DIR, "report.json"), "w") as out:
        json.dump(report, out, indent=2)
    if status:
        os._exit(status)
    QgsProject.instance().setDirty(False)
    iface.actionExit().trigger()


def give_up(why):
    shown = ["%s %r" % (w.objectName() or type(w).__name__, w.windowTitle())
             for w in QApplication.topLevelWidgets() if w.isVisible()]
    report["errors"].append("%s; windows shown: %s" % (why, ", ".join(shown)))
    screenshot("qgis-processing-options-failure%s.png" % SUFFIX)
    finish(3)


def options_page():
    """The Processing page of the options dialog once it is on screen, or None."""
    dialog = QApplication.activeModalWidget()
    if not isinstance(dialog, QDialog) or not dialog.isVisible() or dialog.windowHandle() is None \
            or not dialog.windowHandle().isExposed():
        return None
    page = dialog.findChild(object, "processingOptions")
    return (dialog, page) if page is not None and page.isVisible() else None


def child_named(model, parent, text):
    for row in range(model.rowCount(parent)):
        index = model.index(row, 0, parent)
        if index.data() == text:
            return index
    return None


def wait_for(what, find, act, started=None):
    started = started or time.monotonic()

    def poll():
        try:
            found = find()
            if found is None:
                if time.monotonic() - started > STEP_TIMEOUT_S:
                    give_up("waited %d s for %s" % (STEP_TIMEOUT_S, what))
                QTimer.singleShot(POLL_MS, poll)
                return
            act(*found)
        except Exception:
            give_up("%s failed:\n%s" % (what, traceback.format_exc()))
    QTimer.singleShot(POLL_MS, poll)


def click(view, index):
    """A click on the check box or text of the cell at index, as a user makes it."""
    view.scrollTo(index)
    rect = view.visualRect(index)
    QTest.mouseClick(view.viewport(), Qt.LeftButton, Qt.NoModifier, QPoint(rect.left() + 10, rect.center().y()))


def show_entry(dialog, page):
    tree = page.findChild(QTreeView)
    model = tree.model()
    providers = child_named(model, tree.rootIndex(), QCoreApplication.translate("ConfigDialog", "Providers"))
    if providers is None:
        give_up("no Providers in the Processing options")
        return
    entry = child_named(model, providers, "tavimo")
    if entry is None:
        give_up("no tavimo entry under Providers")
        return
    tree.expand(providers)
    tree.expand(entry)
    tree.setCurrentIndex(entry)
    rows = {model.index(row, 0, entry).data(): model.index(row, 1, entry) for row in range(model.rowCount(entry))}
    activate = tr("Activate")
    folder = tr("Folder for the AHP wizard's results")
    expect("the entry's settings", sorted(rows), sorted([activate, folder]))
    if activate not in rows or folder not in rows:
        give_up("the entry lacks its settings")
        return
    expect("Activate before", rows[activate].data(Qt.CheckStateRole), Qt.Checked)
    QApplication.processEvents()
    screenshot("qgis-processing-options%s.png" % SUFFIX)
    # Activate's box clicked off; the folder typed in as its editor takes it.
    click(tree, rows[activate])
    QApplication.processEvents()
    expect("Activate after the click", rows[activate].data(Qt.CheckStateRole), Qt.Unchecked)
    tree.setCurrentIndex(rows[folder])
    tree.edit(rows[folder])
    QApplication.processEvents()
    editors = [line for line in tree.findChildren(QLineEdit) if line.isVisible()]
    if not editors:
        give_up("no editor opened for the folder")
        return
    editors[0].setFocus()
    editors[0].selectAll()
    QTest.keyClicks(editors[0], OWN_FOLDER)
    tree.setCurrentIndex(entry)  # the editor hands its text to the model as it closes
    QApplication.processEvents()
    screenshot("qgis-processing-options-changed%s.png" % SUFFIX)
    ok = dialog.findChild(QDialogButtonBox).button(QDialogButtonBox.Ok)
    QTest.mouseClick(ok, Qt.LeftButton)
    report["cases"].append("the entry shown and changed")
    QTimer.singleShot(500, check_honoured)


def check_honoured():
    provider = QgsApplication.processingRegistry().providerById("tavimo")
    if provider is None:
        give_up("no tavimo provider")
        return
    expect("the provider active after Activate was switched off", provider.isActive(), False)
    expect("the provider's algorithms", len(provider.algorithms()), 0)
    # The Toolbox's own model no longer offers any of them.
    from qgis.gui import QgsProcessingToolboxModel
    toolbox = QgsProcessingToolboxModel(None, QgsApplication.processingRegistry())
    index = toolbox.indexForProvider("tavimo")
    expect("the provider's algorithms in the Toolbox", toolbox.rowCount(index) if index.isValid() else 0, 0)
    expect("the wizard's result folder", QgsSettings().value(FOLDER_KEY, ""), OWN_FOLDER)
    report["cases"].append("the provider honours the entry")
    finish()


def start():
    try:
        if QgsApplication.processingRegistry().providerById("tavimo") is None:
            give_up("the tavimo provider is not registered")
            return
        wait_for("the Processing options", options_page, show_entry)
        iface.showOptionsDialog(iface.mainWindow(), "processingOptions")  # returns when it closes
    except Exception:
        give_up("the run did not start:\n" + traceback.format_exc())


QTimer.singleShot(1000, start)
