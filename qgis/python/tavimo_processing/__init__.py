"""The tavimo Processing provider, for every QGIS that loads Python plug-ins.

The provider and its algorithms are C++, in the tavimo plug-in library. QGIS's
qgis_process loads only Python plug-ins, so this one opens that library with ctypes and
calls the C function that adds the provider to the Processing registry. The library counts
its registrations, so the C++ plug-in and this one may both be enabled.

It also gives the provider its entry in Options > Processing > Providers: QGIS 3.22 builds
that page from Processing's Python configuration alone. The library says what the settings
are called in QGIS's language and reads them where QGIS stores them.
"""

import ctypes
import os

from .library_location import LIBRARY

# The group of the entry, and its settings, as the library reads them (provider_settings.h).
GROUP = "tavimo"
ACTIVATE = "ACTIVATE_TAVIMO"
RESULT_FOLDER = "TAVIMO_RESULT_FOLDER"


def library_path():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, LIBRARY))


class TavimoProcessingPlugin:
    def __init__(self):
        self._library = None

    def initProcessing(self):
        if self._library is not None:
            return
        path = library_path()
        if not os.path.isfile(path):
            raise RuntimeError(
                "The tavimo plug-in library {} is missing: reinstall tavimo-qgis".format(path))
        library = ctypes.CDLL(path)
        library.tavimo_processing_register.restype = ctypes.c_int
        if library.tavimo_processing_register() != 1:
            raise RuntimeError("QGIS refused the tavimo Processing provider; see the Log Messages panel")
        self._library = library
        self._add_settings()

    def _add_settings(self):
        try:
            from processing.core.ProcessingConfig import ProcessingConfig, Setting
        except ImportError:
            return  # no Processing plug-in: nothing to configure
        from qgis.PyQt.QtGui import QIcon

        text = self._library.tavimo_processing_setting_description
        text.restype = ctypes.c_char_p
        text.argtypes = [ctypes.c_char_p]
        folder = self._library.tavimo_processing_result_folder
        folder.restype = ctypes.c_char_p

        def described(name):
            return text(name.encode("utf-8")).decode("utf-8")

        ProcessingConfig.settingIcons[GROUP] = QIcon(os.path.join(os.path.dirname(__file__), "tavimo.svg"))
        ProcessingConfig.addSetting(Setting(GROUP, ACTIVATE, described(ACTIVATE), True))
        # Any folder: the plug-in makes it when it writes the first result there.
        ProcessingConfig.addSetting(Setting(GROUP, RESULT_FOLDER, described(RESULT_FOLDER),
                                            folder().decode("utf-8"), valuetype=Setting.FOLDER,
                                            validator=lambda value: None))
        ProcessingConfig.readSettings()

    def _remove_settings(self):
        try:
            from processing.core.ProcessingConfig import ProcessingConfig
        except ImportError:
            return
        for name in (ACTIVATE, RESULT_FOLDER):
            if name in ProcessingConfig.settings:
                ProcessingConfig.removeSetting(name)

    def initGui(self):
        self.initProcessing()

    def unload(self):
        if self._library is not None:
            self._remove_settings()
            self._library.tavimo_processing_unregister()
            self._library = None


def classFactory(iface):  # noqa: N802 (the name QGIS calls)
    return TavimoProcessingPlugin()
