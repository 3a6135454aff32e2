"""Every example definition, and every accepted case of schema_cases.json, validates against the
JSON Schema; every rejected case fails it. The checker itself is tested on the same files by
examples_test."""
import argparse
import json
import pathlib
import sys

import jsonschema


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="")  # the checker is not run from here
    parser.add_argument("--schema", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--cases", required=True)
    args = parser.parse_args()

    schema = json.loads(pathlib.Path(args.schema).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    failures = []
    examples = sorted(pathlib.Path(args.examples).glob("*.json"))
    if not examples:
        failures.append("no example definitions in " + args.examples)
    for path in examples:
        errors = list(validator.iter_errors(json.loads(path.read_text(encoding="utf-8"))))
        if errors:
            failures.append("%s: %s" % (path.name, "; ".join(e.message for e in errors)))

    cases = json.loads(pathlib.Path(args.cases).read_text(encoding="utf-8"))
    for case in cases["accepted"]:
        errors = list(validator.iter_errors(case["definition"]))
        if errors:
            failures.append("accepted case '%s': %s" % (case["name"], "; ".join(e.message for e in errors)))
    for case in cases["rejected"]:
        if validator.is_valid(case["definition"]):
            failures.append("rejected case '%s' passes the schema" % case["name"])

    for failure in failures:
        print("FAIL " + failure)
    print("%d examples, %d accepted and %d rejected cases, %d failures"
          % (len(examples), len(cases["accepted"]), len(cases["rejected"]), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
