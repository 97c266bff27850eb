# Checks a report.json whose driver wrote its own expectations: exits non-zero with every miss.
import json
import sys

report = json.load(open(sys.argv[1]))
if report["errors"]:
    print("The run inside QGIS went wrong:\n  " + "\n  ".join(report["errors"]), file=sys.stderr)
    sys.exit(1)
print("QGIS run: %s" % ", ".join(case.replace("_", " ") for case in report["cases"]))
