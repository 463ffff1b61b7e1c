#!/usr/bin/env python3
"""Every JSON experiment the program writes follows docs/experiment.schema.json.

Writes each example and each readable JSON seed of the fuzz corpus as format 2
with `lumivex --convert ... --format 2` and validates the written file. The
damaged seeds whose fault a schema can state (a newer version, an unknown kind,
an unknown field) must fail it too; a group's members that are no lights and a
number too large for a float are the reader's alone.
Usage: experiment_schema_test.py LUMIVEX SOURCE_DIR WORK_DIR
"""
import json
import pathlib
import subprocess
import sys

import jsonschema

program, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
work.mkdir(parents=True, exist_ok=True)
schema = json.loads((source / "docs" / "experiment.schema.json").read_text())
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

SCHEMA_REFUSES = {"bad_version.json", "bad_kind.json", "bad_field.json"}

inputs = sorted((source / "examples").glob("*.lmx")) + sorted((source / "fuzz" / "corpus").glob("*.json"))
written = refused = failed = 0
for path in inputs:
    out = work / (path.stem + ".written.json")
    out.unlink(missing_ok=True)
    run = subprocess.run([program, "--convert", str(path), str(out), "--format", "2"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        if path.name not in SCHEMA_REFUSES:
            continue
        if validator.is_valid(json.loads(path.read_text())):
            print(f"{path.name}: refused by the reader ({run.stderr.strip()}) but valid")
            failed += 1
        else:
            refused += 1
        continue
    errors = list(validator.iter_errors(json.loads(out.read_text())))
    if errors:
        print(f"{path.name}: the written file breaks the schema: {errors[0].message}")
        failed += 1
    written += 1

print(f"{written} written files valid, {refused} refused documents invalid")
print(f"{written + refused - failed} passed, {failed} failed")
if written == 0 or refused != len(SCHEMA_REFUSES) or failed:
    sys.exit(1)
