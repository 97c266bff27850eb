"""The tavimo Processing provider, for every QGIS that loads Python plug-ins.

The provider and its algorithms are C++, in the tavimo plug-in library. QGIS's
qgis_process loads only Python plug-ins, so this one opens that library with ctypes and
calls the C function that adds the provider to the Processing registry. The library counts
its registrations, so the C++ plug-in and this one may both be enabled.
"""

import ctypes
import os

from .library_location import LIBRARY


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

    def initGui(self):
        self.initProcessing()

    def unload(self):
        if self._library is not None:
            self._library.tavimo_processing_unregister()
            self._library = None


def classFactory(iface):  # noqa: N802 (the name QGIS calls)
    return TavimoProcessingPlugin()
