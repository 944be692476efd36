#!/usr/bin/env python3
"""The open formats as other programs read them: a demo base exported by the
real program as UTF-8 CSV (both separators), JSON Lines, the combined file and
--since-last, each file read back with Python's csv and json modules."""
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

demo_base, cli = sys.argv[1], sys.argv[2]
DAY_HOUR = ("serial,module,record_number,device_time,vk_global,vw_global,vc_global,aw_global,"
            "ac_global,vk_delta,vw_delta,vc_delta,aw_delta,ac_delta,temp,press,k").split(",")
HEADERS = {
    "DayLog": DAY_HOUR,
    "HoureLog": DAY_HOUR,
    "ErrorLog": "serial,module,record_number,device_time,code,message,data".split(","),
    "EditLog": "serial,module,record_number,device_time,code,message,new_data,old_data".split(","),
    "export_data": DAY_HOUR,
}
TEXTS = {"module", "device_time", "message", "data", "new_data", "old_data"}
ISO = re.compile(r"^20\d\d-\d\d-\d\dT\d\d:\d\d:\d\d$")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def header_of(name):
    return next(v for k, v in HEADERS.items() if k in name)


def run(settings, out, *options):
    os.makedirs(out, exist_ok=True)
    args = [cli, "--settings-dir", settings, "--netqv", os.path.join(settings, "NetQV.ini"),
            "--out", out, "--quiet", *options]
    done = subprocess.run(args, capture_output=True, text=True)
    check(done.returncode == 0, f"{' '.join(options)}: exit {done.returncode} {done.stderr}")


def read_csv(path, delimiter):
    with open(path, "rb") as f:
        raw = f.read()
    check(not raw.startswith(b"\xef\xbb\xbf"), f"{path}: a byte order mark")
    text = raw.decode("utf-8")  # strict: a Windows-1251 byte fails here
    rows = list(csv.reader(text.splitlines(), delimiter=delimiter, strict=True))
    check(rows[0] == header_of(path), f"{path}: header {rows[0]}")
    records = [dict(zip(rows[0], row)) for row in rows[1:]]
    for number, row in enumerate(rows[1:], 2):
        check(len(row) == len(rows[0]), f"{path}:{number}: {len(row)} fields")
    return records


def read_jsonl(path):
    records = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            record = json.loads(line)
            check(list(record) == header_of(path), f"{path}:{number}: keys {list(record)}")
            records.append(record)
    return records


def agree(path, csv_records, json_records):
    """The CSV text and the JSON value of every field are the same value."""
    check(len(csv_records) == len(json_records) > 0, f"{path}: {len(csv_records)} records")
    for c, j in zip(csv_records, json_records):
        for column, value in j.items():
            text = c[column]
            if value is None:
                check(text == "", f"{path}: {column} null against '{text}'")
            elif column in TEXTS:
                check(text == value, f"{path}: {column} '{text}' against '{value}'")
            else:
                check(float(text) == value, f"{path}: {column} {text} against {value}")
        check(j["device_time"] is None or ISO.match(j["device_time"]),
              f"{path}: time {j['device_time']}")
        check(isinstance(j["serial"], int) and isinstance(j["record_number"], int),
              f"{path}: serial and number are integers")


with tempfile.TemporaryDirectory() as root:
    base = os.path.join(root, "base")
    subprocess.run([demo_base, base], check=True, capture_output=True)
    archives = ["--archives", "day,hour,error,edit"]
    for name, options in {"utf8": ["--format", "utf8"],
                          "semicolon": ["--format", "utf8", "--separator", ";"],
                          "jsonl": ["--format", "jsonl"]}.items():
        run(base, os.path.join(root, name), *archives, *options)
    files = sorted(os.listdir(os.path.join(root, "jsonl")))
    check(len(files) >= 8 and all(f.endswith(".jsonl") for f in files), f"jsonl files {files}")
    for name in files:
        stem = name[:-len(".jsonl")]
        comma = read_csv(os.path.join(root, "utf8", stem + ".csv"), ",")
        semicolon = read_csv(os.path.join(root, "semicolon", stem + ".csv"), ";")
        check(comma == semicolon, f"{stem}: the separators give other values")
        agree(stem, comma, read_jsonl(os.path.join(root, "jsonl", name)))
    # Event texts in the chosen language, unpadded.
    errors = read_jsonl(os.path.join(root, "jsonl", files[0].replace("DayLog", "ErrorLog")))
    check(errors[0]["message"] == "Горячая перезагрузка", f"message {errors[0]['message']}")

    # The combined file: the hour archive of every device, one header.
    for fmt, ext in (("utf8", ".csv"), ("jsonl", ".jsonl")):
        out = os.path.join(root, "single-" + fmt)
        run(base, out, "--single-file", "--archives", "hour", "--format", fmt)
        path = os.path.join(out, "export_data" + ext)
        records = read_csv(path, ",") if fmt == "utf8" else read_jsonl(path)
        check(len({(r["serial"], r["module"]) for r in records}) > 1, f"{path}: one device only")

    # --since-last: stamped .jsonl files the first time, none once delivered.
    out = os.path.join(root, "since")
    run(base, out, *archives, "--format", "jsonl", "--since-last")
    first = sorted(os.listdir(out))
    check(first and all(re.search(r"_20\d{6}-\d{6}(_\d+)?\.jsonl$", f) for f in first),
          f"since-last files {first}")
    for name in first:
        read_jsonl(os.path.join(out, name))
    run(base, out, *archives, "--format", "jsonl", "--since-last")
    check(sorted(os.listdir(out)) == first, "a second --since-last run wrote files")

for failure in failures[:20]:
    print(failure)
print(f"{len(files)} files per format, {len(first)} since-last files, {len(failures)} failures")
sys.exit(1 if failures else 0)
