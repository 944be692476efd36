#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/), each
input named after what it holds; "fault_" inputs once broke an invariant and
stay as regression cases. Written straight from the input formats that the
targets document."""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent
JULY_1ST = 836221500  # 01/07/26 11:45:00 device time


def put(kind, target, name, data):
    path = HERE / kind / target / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data if isinstance(data, bytes) else data.encode("cp1251"))


def seed(target, name, data):
    put("corpus", target, name, data)


def fault(target, name, data):
    put("corpus", target, "fault_" + name, data)


def select_dat():
    image = (HERE.parent / "tests" / "data" / "select_three_devices.dat").read_bytes()
    seed("select_dat", "three_devices", image)
    # Bytes after the image: flags (single file, ',' , day, date range), then
    # one step per batch with English texts, then the two date fields.
    seed("select_dat", "single_file_day_range",
         image + bytes([1 | 2 | 4 | 128, 0x80]) + b"01.07.26:00" + b"02.07.26:23")
    seed("select_dat", "events_ukrainian_log", image + bytes([16 | 32 | 64, 2]))
    seed("select_dat", "count_257", struct.pack("<i", 257) + image[4:])
    seed("select_dat", "cut_short", image[:1000])
    # A module marker that climbs out of the export directory.
    crafted = bytearray(image)
    crafted[4 + 776:4 + 792] = b"/../../x".ljust(16, b"\0")
    fault("select_dat", "marker_leaves_export_dir", bytes(crafted))


def export_ini():
    seed("export_ini", "first_start",
         "[MainFormExport_v.0.01]\r\nLeft=50\r\nTop=50\r\nDIR_BASE=/home/op/\r\n"
         "DayExport=1\r\nHoureExport=1\r\nEditExport=1\r\nErrorExport=1\r\nSound=0\r\n"
         "TypeExport=0\r\nLogSave=0\r\nSelectDate=0\r\nEXPORT_DIR=/home/op/LOG_TEST/\r\n")
    seed("export_ini", "dates_and_hex",
         "[MainFormExport_v.0.01]\r\nLeft=$7FFFFFFF\r\nTop=-0x10\r\nSelectDate=1\r\n"
         "StartDate=01.07.26:00\r\nEndDate= 2. 7.26:23\r\nTypeExport=1\r\n"
         "EXPORT_DIR=\"/srv/выгрузка/\"\r\nDIR_BASE='C:\\K19Net\\'\r\n")
    seed("export_ini", "damaged",
         "; comment\n[mainformexport_v.0.01]\nLeft=12abc\nLeft=7\nTop\n=5\n[Other]\nSound=1\n"
         "[MainFormExport_v.0.01\nDayExport=0\n")
    # Texts that only come back whole when written inside quotation marks.
    seed("export_ini", "blank_ends",
         "[MainFormExport_v.0.01]\r\nDIR_BASE=\"C:\\K19Net\\\t\"\r\n"
         "EXPORT_DIR=\" /srv/out/ \"\r\nStartDate=\"'01.07.26'\"\r\n")


def base_scan():
    netqv = "[Adjustments Main]\r\nPathBazaNet=\\base\\net\\\r\nPathBazaLoger=/base/loger\r\n"
    device = ("[DeviceInfo]\r\nSerialDevice=1234\r\nTypeDevice=5\r\n"
              "UserDateRead=05.03.26 10:15:00\r\nAllModulesCounter=2\r\nNameFirm=Gas\r\n")
    k19 = ("[DeviceInfo]\r\nSerialDevice=77\r\nTypeDevice=1793\r\nUserDateRead=05.03.26 10:15:00\r\n"
           "NameFirm=Plant\r\n[UserInfo]\r\nNameID=Котельная\r\n")
    modules = ["[UserInfo]\r\nNameID=Boiler one\r\n", "[UserInfo]\r\nNameID=\r\n"]

    def join(flags, files):
        return bytes([flags]) + b"\0".join(f.encode("cp1251") for f in files)

    seed("base_scan", "two_devices", join(0, [netqv, device, k19] + modules))
    seed("base_scan", "two_devices_single_file", join(1, [netqv, device, k19] + modules))
    seed("base_scan", "hex_and_quotes", join(1, [
        "[adjustments main]\nPathBazaNet=/base/loger\nPathBazaLoger=\"/base/net\"\n",
        "[DeviceInfo]\nSerialDevice=$FFFFFFFF\nTypeDevice= 0x11\nAllModulesCounter=+2\n"
        "UserDateRead=" + "9" * 40 + "\n",
        "[DeviceInfo]\nSerialDevice=-2147483648\nTypeDevice=1793\n[UserInfo]\nNameID=" + "N" * 250 + "\n",
        "", "[UserInfo]\nNameID='quoted'\n"]))


def record(kind, flags, serial, start, end, body, name=b""):
    return bytes([kind, flags]) + struct.pack("<iII", serial, start, end) + body + name


def record_decoders():
    t = JULY_1ST
    tp = (6315 << 18) | 1013
    bodies = {
        0: struct.pack("<iI5II", 17, t, 123456, 100, 4000000000, 5, 0, tp).ljust(52, b"\0"),
        1: struct.pack("<iI5IIf", 5, t, 1, 22, 333, 4444, 55555, tp, 0.997654).ljust(38, b"\0"),
        2: struct.pack("<iIBI", 1, t, 7, 12345).ljust(22, b"\0"),
        3: struct.pack("<iIBII", 2, t, 12, 2, 1).ljust(20, b"\0"),
        4: struct.pack("<I7I", t, 99999999, 1, 2, 3, 1234, 5, tp).ljust(54, b"\0") + struct.pack("<i", 7),
        5: struct.pack("<I5II", t, 1, 2, 3, 1001, 5, tp).ljust(32, b"\0") + struct.pack("<i", -1),
        6: (struct.pack("<I", 0) + struct.pack("<I", t)).ljust(26, b"\0") + struct.pack("<i", 3),
        7: struct.pack("<I", t).ljust(18, b"\0") + struct.pack("<i", 4),
    }
    for kind, body in bodies.items():
        seed("record_decoders", f"kind{kind}", record(kind, 0, 0, 0, 0xFFFFFFFF, body))
        seed("record_decoders", f"kind{kind}_single_comma_english",
             record(kind, 1 | 2, 1234, t, t, body, "Котельная".encode("cp1251")))
    seed("record_decoders", "kind0_no_time_ukrainian", record(0, 8, -1, 1, 0, bytes(52)))


def value_texts():
    for name, word in [("zero", 0), ("volume", 123456789), ("all_bits", 0xFFFFFFFF),
                       ("temp_press", (6315 << 18) | 262143)]:
        seed("value_texts", name, struct.pack("<IB", word, 0))
        seed("value_texts", name + "_comma", struct.pack("<IB", word, 1))
    seed("value_texts", "k", struct.pack("<fB", 0.997654, 0))
    seed("value_texts", "k_tie", struct.pack("<fB", 0.0000005, 1))


def date_field():
    for name, text in [("summer", "01.07.26:11"), ("leap_day", "29.02.24:00"),
                       ("blanks", " 1. 1.00: 0"), ("last", "31.12.99:23"), ("day_32", "32.01.26:00"),
                       ("longer", "15.06.30:12 and more")]:
        seed("date_field", name, text)
    fault("date_field", "february_31st", "31.02.24:00")


def command_line():
    def args(*a):
        return "\0".join(a)

    seed("command_line", "netqv_all", args("--netqv", "/base/NetQV.ini", "--out", "/out",
                                           "--archives", "day,hour,error,edit"))
    seed("command_line", "select_dat_single_range",
         args("--out", "/out/", "--single-file", "--archives", "hour", "--from", "01.07.26:00",
              "--to", "03.07.26:23", "--language", "en"))
    seed("command_line", "log_uk_quiet", args("--out", "/out", "--log", "--language", "uk", "--quiet"))
    seed("command_line", "refused", args("--out", "/nowhere", "--from", "31.13.26:00", "--to", "x"))
    seed("command_line", "help", args("--help"))
    seed("command_line", "out_root", args("--out", "/"))
    seed("command_line", "empty_out", args("--out", ""))
    seed("command_line", "check_csv", args("--netqv", "/base/NetQV.ini", "--check", "--check-format", "csv"))
    seed("command_line", "joined_values", args("--out=/out", "--archives=edit", "--language=en"))


def name_conversion():
    seed("name_conversion", "utf8_cyrillic", "Котельная №5".encode("utf-8"))
    seed("name_conversion", "cp1251_cyrillic", "Котельная №5")
    seed("name_conversion", "unassigned_0x98", b"a\x98b")
    seed("name_conversion", "no_cp1251_form", "漢字".encode("utf-8"))
    seed("name_conversion", "surrogate", b"\xed\xa0\x80")
    seed("name_conversion", "beyond_10ffff", b"\xf4\x90\x80\x80")
    fault("name_conversion", "overlong_a", b"\xc1\x81")


for make in [select_dat, export_ini, base_scan, record_decoders, value_texts, date_field,
             command_line, name_conversion]:
    make()
