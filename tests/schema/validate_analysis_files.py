#!/usr/bin/python3
"""Validates analysis files against the published JSON Schema of the analysis file.

Usage: validate_analysis_files.py SCHEMA FILE...

Every FILE must be valid; a few spoilt documents built here must not be, so that the check
itself is seen to fail where it should. The exit status is 1 on any fault.
"""

import copy
import json
import sys

import jsonschema


def main():
    schema_path, files = sys.argv[1], sys.argv[2:]
    with open(schema_path, encoding="utf-8") as handle:
        schema = json.load(handle)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)

    faults = 0
    documents = []
    for path in files:
        with open(path, encoding="utf-8") as handle:
            document = json.load(handle)
        documents.append(document)
        errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
        for error in errors:
            faults += 1
            place = "/".join(str(p) for p in error.path)
            print(f"{path}: {place}: {error.message}")
        if not errors:
            print(f"{path}: valid")

    if not documents:
        print("no analysis file given")
        return 1
    spoilt = {
        "a misspelt field": lambda d: d.__setitem__("ouput", d.pop("output")),
        "one criterion": lambda d: d.__setitem__("criteria", d["criteria"][:1]),
        "a slope without standardise": lambda d: d["criteria"][0].update(
            {"slope": {"dem": "dem.tif"}}) or d["criteria"][0].pop("raster", None)
            or d["criteria"][0].pop("standardise", None),
        "an unknown shape": lambda d: d["criteria"][0].update(
            {"standardise": {"fuzzy": {"shape": "cubic", "rising": [0, 1]}}}),
        "a range beside a table": lambda d: d["criteria"][0].update(
            {"standardise": {"reclass": {"table": [{"value": 1, "score": 2}]}, "range": [0, 1]}}),
        "a round that is no true or false": lambda d: d["criteria"][0].update(
            {"standardise": {"piecewise": [[0, 1], [1, 2]], "round": "yes"}}),
        "an unknown resampling": lambda d: d["criteria"][0].update({"resample": "lanczos"}),
        "a result that is no GeoTIFF": lambda d: d["output"].update({"raster": "result.png"}),
    }
    for name, spoil in spoilt.items():
        document = copy.deepcopy(documents[0])
        spoil(document)
        if validator.is_valid(document):
            faults += 1
            print(f"{files[0]} with {name}: valid, but should not be")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
