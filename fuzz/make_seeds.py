#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into fuzz/<target>/corpus/.

The seeds are committed; run this again only to rebuild them (it overwrites the
files it writes and leaves any other file in the corpus folders alone). Pieces of
the captured streams in tests/data are cut here too, so that the targets start from
real receiver and caster bytes without taking whole logs as single inputs.
"""
import base64
import io
import pathlib
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent
DATA = ROOT.parent / "tests" / "data"


def seeds(target, items):
    folder = ROOT / target / "corpus"
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in items.items():
        if isinstance(data, str):
            data = data.encode("utf-8")
        (folder / name).write_bytes(data)


def pieces(path, size, count):
    """Up to count pieces of size bytes spread over the file, each starting at a line."""
    data = path.read_bytes()
    out = []
    step = max(1, len(data) // count)
    for i in range(count):
        start = i * step
        if start >= len(data):
            break
        nl = data.find(b"\n", start)
        start = 0 if i == 0 else (nl + 1 if nl >= 0 else start)
        out.append(data[start:start + size])
    return out


# Scan formats: selector byte, format line, input.
seeds("scan_format", {
    "sounder_dbt": b"\x00$SDDBT,%*f,f,%lf,M,%*f,F*%*s\n$SDDBT,12.3,f,3.75,M,2.05,F*3C",
    "sounder_words": b"\x01%*s %d %lf\nDPT 17 4.25 0.5",
    "ints": b"\xff%d,%d,%d\n-12,+7,99999999999",
    "sets": b"\x00%*[^,],%lf%*[ \t]%lf\nxyz,1.5e3\t \t-2.5",
    "width": b"\x00%*3c%lf %*5s %%\nabc0.125 long_word %",
    "refused": b"\x00%s %n\nnothing",
    "bracket": b"\x00%*[]a-c]%lf\n]]ab-c2.5",
})

# Number texts: decimals, precision, number line, picture format.
seeds("number_text", {
    "plain": b"\x02\x0f12.5\n0.##",
    "exponent": b"\x06\x11-1.25E-7\n#,##0.000",
    "hex": b"\x00\x0f$7FFFFFFF\n'Depth: '0.0' m'",
    "hex_neg": b"\x03\x05 -0x1f \n###,###,###,##0",
    "blanks": b"\x12\x00  42  \n0.00000000",
    "halves": b"\x02\x0f2.675\n0.00",
    "big": b"\x00\x0f1e300\n0",
    "tiny": b"\x12\x12-4.9e-324\n0.###",
})

# Settings file: section and key choice, file bytes.
ini = ("; settings\r\n[GPS]\r\nPort=COM3\r\nBaud = 115200 \r\nLog=\"1\"\r\n\r\n"
       "[NTRIP]\r\nCaster=caster.example\r\nPort=$829\r\nPassword='secret'\r\n"
       "[Sounder]\r\nDraft=0.45\r\nVelocity=1500.0\r\n[gps]\r\nPort=COM9\r\n")
seeds("ini_file", {
    "ansi": b"\x01\x02" + ini.encode("utf-8"),
    "utf8_bom": b"\x00\x05\xef\xbb\xbf" + ini.encode("utf-8"),
    "utf16le": b"\x00\x00\xff\xfe" + ini.encode("utf-16-le"),
    "utf16be": b"\x02\x03\xfe\xff" + ini.encode("utf-16-be"),
    "no_section": b"\x00\x00key=value\nother\n",
    "empty": b"\x00\x00",
    "cr_only": b"\x00\x01[A]\rx=1\ry=2\r[B]\rz=3",
})

# String lists and code pages: file bytes.
seeds("string_list", {
    "ansi": "line one\r\nline two\nline three\rlast".encode("utf-8"),
    "utf8_bom": b"\xef\xbb\xbf" + "Derinlik \u015fam\u00e7\u0131\r\n\u00e9t\u00e9\r\n".encode("utf-8"),
    "utf16le": b"\xff\xfe" + "a\r\nb\r\n\u20ac\r\n".encode("utf-16-le"),
    "utf16be": b"\xfe\xff" + "a\nb\n\U0001F600\n".encode("utf-16-be"),
    "cp1254_bytes": bytes(range(0x80, 0x100)) + b"\r\n",
    "invalid_utf8": b"\xc3\x28\xa0\xa1\xe2\x28\xa1\r\n\xf0\x28\x8c\xbc",
    "odd_utf16": b"\xff\xfea\x00\x0d",
})

# NMEA: cut selector byte, received bytes.
nmea = {}
for log in sorted((DATA / "nmea").glob("*.log")):
    for i, piece in enumerate(pieces(log, 900, 3)):
        nmea[f"{log.stem}_{i}"] = bytes([0x25 + i]) + piece
nmea["mixed_rtcm"] = b"\x07" + (DATA / "rtcm3" / "pygpsdata-RTCM3.log").read_bytes()[:1200]
nmea["edge_fields"] = (b"\x01$GPGGA,1,,,,,x,y,,z,M\r\n$GPGGA,1,4807.038,N,01131.000,E,2,05,0.9,12.5,M,,M,,*FF,999\r\n"
                       b"$GPRMC,1,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
                       b"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n\x00\x00$GNGGA,\n\n  $GPVTG,,,,,,,,\r\n")
seeds("nmea_serial", nmea)

# NTRIP: mode byte, then reply bytes or the request and GGA texts.
table = ("STR;MOUNT1;Istanbul;RTCM 3.2;1005(10);2;GPS;NET1;TUR;41.00;29.00;1;0;r;none;B;N;9600;\r\n"
         "CAS;caster.example;2101;Example;Org;0;TUR;41.0;29.0\r\n"
         "STR;NEAR;Bursa;RTCM 3.3;1077(1);2;GPS;NET1;TUR;40.20;29.10;1;0;r;none;B;N;9600;\r\n"
         "ENDSOURCETABLE\r\n")
ntrip = {
    "source_table": b"\x00SOURCETABLE 200 OK\r\nServer: Test\r\nContent-Type: text/plain\r\n\r\n" + table.encode(),
    "unauthorised": b"\x04HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"/MOUNT1\"\r\n\r\n",
    "not_found": b"\x00HTTP/1.1 404 Not Found\r\n\r\n",
    "forbidden": b"\x01HTTP/1.1 403 Forbidden\r\n\r\n",
    "icy_no_blank": b"\x05ICY 200 OK\r\n\xd3\x00\x13\x3e\xd0",
    "request": b"\x03MOUNT1\nuser\npa:ss word",
    "request_ctl": b"\x03MOUNT 1\nus\x01er\n",
    "gga": b"\x0241.0089\n-29.00000001\n-12.25",
    "gga_poles": b"\x02-90\n180\n99999.95",
}
for log in sorted((DATA / "rtcm3").glob("*NTRIP*.log")):
    ntrip[f"stream_{log.stem}"] = b"\x00ICY 200 OK\r\n\r\n" + log.read_bytes()[:700]
ntrip["stream_http"] = (b"\x00HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\n\r\n"
                        + (DATA / "rtcm3" / "pygpsdata-RTCM3.log").read_bytes()[:400])
seeds("ntrip_reply", ntrip)

# Project file: plain and packed texts.
project = ("# Brisvane - BVN\n#\nWORLD -1.500000 1000.250000 4512345.678900 4513000.000000\n"
           "LAYER 0 Default\nLAYER 1 Survey track\nLAYER 7 Runlines\n"
           "LINE 1.000000 2.000000 3.000001 -4.000000 1 0 1\n"
           "CIRCLE 500100 4512100 12.5 1 255 2\n"
           "RECTANGLE 0 0 1 1 7 0 1 16777215 1 -12.345\n"
           "ELLIPSE 0 0 20 10 7 65280 1\n"
           "POINT 500000.125000 4512345.670000 0 0 1 0.000000\n"
           "ARC 0 0 1 1 2 0 7 0 1\n"
           "TEXT 1 2 1 0 255 20 45 0 1 Liberation_Serif Buoy  7\n"
           "TEXT 5 5 0 0 0 10 0 1 0 0 \n"
           "POLYGON 1 3 0 1\n1.0 2.0\n3.0 4.0\n5 0\n"
           "SPLINE 7 4 0 1\n0 0\n1 1\n2 0\n3 1\n"
           "ARC3P 9 3 0 1\n0 0\n1 1\n2 0\n"
           "POLYLINE 1 2000000000 0 1\n1 2\n3 4\n")
extreme = ("WORLD -1E300 1E300 -1E300 1E300\n"
           "LINE -1e308 -1e308 1e308 1e308 0 255 3\n"
           "CIRCLE 0 0 1e200 0 0 1\n"
           "POLYLINE 0 3 0 40\n-99999999999999 5\n99999999999999 -5\n0 1e16\n"
           "TEXT 1e15 -1e15 0 0 0 1e6 720 1 1 0 far away\n"
           "POINT 4.9e-324 -4.9e-324 0 0 1 0\n")
seeds("project_file", {
    "plain": project,
    "packed": b"BVN1" + zlib.compress(project.encode()),
    "extreme": extreme,
    "crlf": project.replace("\n", "\r\n"),
    "truncated_pack": (b"BVN1" + zlib.compress(project.encode()))[:60],
})

# Map painting: grid byte, project text.
seeds("map_paint", {
    "plain_grid": b"\x01" + project.encode(),
    "auto_grid": b"\x03" + project.encode(),
    "far": b"\x00WORLD -5000 5000 -5000 5000\nLINE -1e9 -1e9 1e9 1e9 0 255 3\nCIRCLE 0 0 1e8 0 0 1\n"
           b"POLYLINE 0 3 0 40\n-99999999 5\n99999999 -5\n0 1e9\nTEXT 1e5 -1e5 0 0 0 1e3 720 1 1 0 far\n",
    "far_grid": b"\x1dWORLD -1e6 1e6 -1e6 1e6\nELLIPSE -1e9 -1 1e9 1 0 0 1\nARC -1e9 0 0 1e9 1e9 0 0 0 1\n",
    "tiny_window": b"\x01WORLD 0 1e-9 0 1e-9\nLINE 0 0 1e-10 1e-10 0 0 1\nPOINT 5e-10 5e-10 0 0 3 0\n",
    "narrow_window": b"\x03WORLD 5 5.001 7 7.5\nCIRCLE 5 7 1 0 0 1\nTEXT 5 7 0 0 0 8 30 0 0 0 label\n",
})


def dxf_groups(pairs):
    return "".join(f"{code:>3}\n{value}\n" for code, value in pairs)


def dxf_section(name, body):
    return dxf_groups([(0, "SECTION"), (2, name)]) + body + dxf_groups([(0, "ENDSEC")])


entities = dxf_groups([
    (0, "LINE"), (8, "0"), (10, "0"), (20, "0"), (11, "10"), (21, "5"),
    (0, "CIRCLE"), (8, "0"), (10, "5"), (20, "5"), (40, "2.5"),
    (0, "ARC"), (10, "0"), (20, "0"), (40, "3"), (50, "10"), (51, "350"),
    (0, "ELLIPSE"), (10, "0"), (20, "0"), (11, "4"), (21, "0"), (40, "0.5"), (41, "0"), (42, "6.283"),
    (0, "LWPOLYLINE"), (90, "3"), (70, "1"), (10, "0"), (20, "0"), (10, "1"), (20, "1"), (10, "2"), (20, "0"),
    (0, "POLYLINE"), (66, "1"), (0, "VERTEX"), (10, "0"), (20, "0"), (0, "VERTEX"), (10, "3"), (20, "3"),
    (0, "SEQEND"),
    (0, "SPLINE"), (71, "3"), (10, "0"), (20, "0"), (10, "1"), (20, "2"), (10, "3"), (20, "0"),
    (0, "SOLID"), (10, "0"), (20, "0"), (11, "1"), (21, "0"), (12, "0"), (22, "1"), (13, "1"), (23, "1"),
    (0, "TEXT"), (10, "1"), (20, "1"), (40, "2"), (1, "Depth 12.5"), (50, "30"), (62, "1"),
    (0, "MTEXT"), (10, "2"), (20, "2"), (40, "1"), (1, "\\A1;\\fArial|b1;Bold\\Pline \\\\ {x}"),
    (0, "POINT"), (10, "7"), (20, "7"),
    (0, "INSERT"), (2, "BUOY"), (10, "100"), (20, "100"), (41, "2"), (42, "2"), (50, "90"),
    (0, "HATCH"), (10, "0"), (20, "0"),
])
tables = dxf_groups([(0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "Track"), (62, "3"), (0, "ENDTAB")])
blocks = dxf_groups([(0, "BLOCK"), (2, "BUOY"), (10, "1"), (20, "1"),
                     (0, "LINE"), (10, "0"), (20, "0"), (11, "2"), (21, "2"), (0, "ENDBLK")])
dxf = (dxf_section("HEADER", dxf_groups([(9, "$ACADVER"), (1, "AC1009")]))
       + dxf_section("TABLES", tables) + dxf_section("BLOCKS", blocks)
       + dxf_section("ENTITIES", entities) + dxf_groups([(0, "EOF")]))
seeds("dxf_import", {
    "every_entity": dxf,
    "bom_crlf": b"\xef\xbb\xbf" + dxf.replace("\n", "\r\n").encode(),
    "no_entities": dxf_section("HEADER", dxf_groups([(9, "$ACADVER"), (1, "AC1009")])),
    "bad_numbers": dxf_section("ENTITIES", dxf_groups([
        (0, "LINE"), (10, "1e999"), (20, "-nan"), (11, "99999999999999999999"), (21, "x"),
        (0, "CIRCLE"), (10, "0"), (20, "0"), (40, "-5"),
        (0, "INSERT"), (2, "MISSING"), (10, "0"), (20, "0"),
        (0, "LWPOLYLINE"), (90, "-1"), (10, "0")])),
})

# XYZ grid: colour range byte, text.
grid = "".join(f"{500000 + 5 * i} {4512000 + 5 * j} {-(i * j) % 37 / 3:.2f}\n" for j in range(4) for i in range(5))
seeds("xyz_grid", {
    "grid": b"\x00# x y z\n" + grid.encode(),
    "scattered": b"\x0a1.5,2.5,-3\n; comment\n7 8 9\n\n10\t11\t12 extra\nnot a point\n+1e3 -2e-3 .5\n",
    "fixed_range": b"\x14" + grid.replace("\n", "\r\n").encode(),
    "special": b"\x00" + b"1e400 1 2\n0x10 1 2\n1 2 3 4\n-0 -0 -0\n" + grid.encode(),
})

# KML and KMZ.
kml = ('<?xml version="1.0" encoding="UTF-8"?>\n<kml xmlns="http://www.opengis.net/kml/2.2"><Document>\n'
       "<Placemark><name> Buoy 7 </name><Point><coordinates>29.0125,41.0089,12.5</coordinates></Point></Placemark>\n"
       "<Placemark><name>Runline</name><LineString><coordinates>\n 29.0,41.0,0 29.1,41.1,0\n\t29.2,41.0 "
       "</coordinates></LineString></Placemark>\n"
       "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>29,41 29.5,41 29.5,41.5 29,41"
       "</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>\n"
       "<Placemark><name>origin only</name><Point><coordinates>0,0,0</coordinates></Point></Placemark>\n"
       "</Document></kml>\n")
seeds("kml", {
    "placemarks": kml,
    "utf8_bom": b"\xef\xbb\xbf" + kml.encode(),
    "utf16le": b"\xff\xfe" + kml.encode("utf-16-le"),
    "unclosed": "<Placemark><name>x</name><Point><coordinates>1,2</coordinates></Point>",
})


def kmz(entries, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, (2024, 5, 7, 8, 30, 0)), data)
    return out.getvalue()


seeds("kmz", {
    "doc": kmz([("doc.kml", kml)]),
    "other_name": kmz([("files/icon.png", b"\x89PNG"), ("Places.KML", kml)]),
    "no_kml": kmz([("readme.txt", "nothing here")]),
    "stored": kmz([("doc.kml", kml)], zipfile.ZIP_STORED),
    "plain_text": kml,
    "empty_zip": b"PK\x05\x06" + b"\x00" * 18,
})

# Language files.
seeds("language_file", {
    "tr": '\ufeff{\r\n  "Depth": "Derinlik",\r\n  "Speed": "H\u0131z",\r\n  "Line\\nbreak": "Sat\u0131r\\tsonu"\r\n}\r\n',
    "escapes": '{"\\u0041\\u00e9": "\\ud83d\\ude00", "a": 1, "b": null, "a": "last", "\\\\": "\\"q\\""}',
    "not_object": '["Depth", "Derinlik"]',
    "controls": '{"x\u0001y": "tab\there"}',
    "lone_surrogate": '{"\\ud800": "\\udc00x"}',
})

# Geodesy texts: function byte, then texts by line.
tm = "33 0 1 500000 0"
ellipsoids = "6378137.0 0.0033528106647474 6378388.0 0.0033670033670034"
datum = ("6378388.0 0.0033670033670034 0 0 0 0 -84 -107 -120 "
         "6378137.0 0.0033528106647474 0 0 0 0 0 0 0")
seeds("geodesy_texts", {
    "tm_inverse": f"\x00500000 4540000\n{tm}\n{ellipsoids}",
    "tm_forward": f"\x0141.0 29.0\n{tm}\n{ellipsoids}",
    "datum_xyz": f"\x02x\n41 29 100\n{datum}",
    "datum_llh": f"\x03x\n41 29\n{datum}",
    "helmert": "\x16x\n4208830.0 2334850.0 4171267.0 1.5 0.1 0.2 0.3 -84 -107 -120",
    "grid_to_geo": f"\x05500000 4540000\n{datum}\n{tm}\n{ellipsoids}",
    "geo_to_grid": f"\x0641 29\n{datum}\n{tm}\n{ellipsoids}",
    "ecef": "\x074208830 2334850 4171267 6378137 0.0033528106647474",
    "pole": "\x0790 0 0 6378137 0.0033528106647474",
    "odd_numbers": "\x08 -.5e+3 1e-400 1e400 +7 0x10 nan inf\n",
})

# RTCM 3 frames: received bytes as they are, and scripts of frames (a byte with the
# payload length in bits 0 to 6 and bit 7 to spoil the check bytes, then the payload).
def rtcm_frames_of(data):
    """The payloads of the frames of a capture, walked as a receiver walks them."""
    out, pos = [], 0
    while pos + 6 <= len(data):
        if data[pos] != 0xD3:
            pos += 1
            continue
        n = (data[pos + 1] & 3) << 8 | data[pos + 2]
        if pos + 6 + n > len(data):
            break
        out.append(data[pos + 3:pos + 3 + n])
        pos += 6 + n
    return out


def rtcm_bits(fields):
    """Payload bytes of (value, width) fields, most significant bit first, zero-padded."""
    bits = "".join(format(v & ((1 << w) - 1), f"0{w}b") for v, w in fields)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def rtcm_script(payloads, spoil=()):
    return b"".join(bytes([len(p) | (0x80 if i in spoil else 0)]) + p for i, p in enumerate(payloads))


def station(number, sid, x, y, z, height=None):
    fields = [(number, 12), (sid, 12), (3, 6), (1, 1), (1, 1), (0, 1), (0, 1),
              (round(x * 1e4), 38), (0, 2), (round(y * 1e4), 38), (0, 2), (round(z * 1e4), 38)]
    if height is not None:
        fields.append((round(height * 1e4), 16))
    return rtcm_bits(fields)


def counted(text):
    return bytes([len(text)]) + text


rtcm = {}
for log in sorted((DATA / "rtcm3").glob("*.log")):
    frames = [p for p in rtcm_frames_of(log.read_bytes()) if len(p) < 128]
    rtcm[f"script_{log.stem}"] = rtcm_script(frames[:12])
istanbul = (4208830.0, 2334850.0, 4171267.0)
rtcm["stations"] = rtcm_script([station(1005, 2003, *istanbul), station(1006, 2003, *istanbul, 1.5),
                                station(1005, 7, 1e3, 2e3, 3e3)])
rtcm["spoilt_station"] = rtcm_script([station(1006, 12, *istanbul, 0.25)], spoil={0})
rtcm["descriptors"] = rtcm_script([
    rtcm_bits([(1007, 12), (2003, 12)]) + counted(b"TRM59800.00 NONE") + b"\x00",
    rtcm_bits([(1008, 12), (2003, 12)]) + counted(b"LEIAR25.R4") + b"\x01" + counted(b"12345"),
    rtcm_bits([(1033, 12), (2003, 12)]) + counted(b"ANT") + b"\x02" + counted(b"S1") + counted(b"RX")
    + counted(b"5.1") + counted(b"R9")])
rtcm["short_payloads"] = rtcm_script([b"", b"\x3e", b"\x3e\xd0", b"\x43\x50" + bytes(10)])
seeds("rtcm_frames", rtcm)


# Map-tile bodies: switch byte (bit 0 status 200, bit 1 a disk file of the first half), JPEG bytes.
# Small images of each kind the decoder meets, made once with an image tool and kept here.
JPEGS = {
    "gray8": (
        "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1R"
        "V19iZ2hnPk1xeXBkeFxlZ2P/wAALCAAIAAgBAREA/8QAFAABAAAAAAAAAAAAAAAAAAAAAP/EABcQAAMBAAAAAAAAAAAAAAAA"
        "AAAWY6H/2gAIAQEAAD8AJEsP/9k="
    ),
    "color16": (
        "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABQODxIPDRQSEBIXFRQYHjIhHhwcHj0sLiQySUBMS0dARkVQWnNiUFVtVkVGZIhl"
        "bXd7gYKBTmCNl4x9lnN+gXz/2wBDARUXFx4aHjshITt8U0ZTfHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8"
        "fHx8fHx8fHx8fHx8fHz/wAARCAAQABADASIAAhEBAxEB/8QAFgABAQEAAAAAAAAAAAAAAAAAAAQF/8QAFRABAQAAAAAAAAAA"
        "AAAAAAAAABP/xAAUAQEAAAAAAAAAAAAAAAAAAAAF/8QAFhEAAwAAAAAAAAAAAAAAAAAAABVh/9oADAMBAAIRAxEAPwDGoUS0"
        "KEFsFGFP/9k="
    ),
    "restart": (
        "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABQODxIPDRQSEBIXFRQYHjIhHhwcHj0sLiQySUBMS0dARkVQWnNiUFVtVkVGZIhl"
        "bXd7gYKBTmCNl4x9lnN+gXz/2wBDARUXFx4aHjshITt8U0ZTfHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8"
        "fHx8fHx8fHx8fHx8fHz/wAARCAAIABgDASIAAhEBAxEB/8QAFQABAQAAAAAAAAAAAAAAAAAAAAT/xAAWEAEBAQAAAAAAAAAA"
        "AAAAAAAAFWL/xAAWAQEBAQAAAAAAAAAAAAAAAAAABAX/xAAZEQACAwEAAAAAAAAAAAAAAAAAUQIDExT/2gAMAwEAAhEDEQA/"
        "AKbWi1oGNz1oj3mxa0Ac9aG82f/Z"
    ),
    "tile_progressive": (
        "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDACgcHiMeGSgjISMtKygwPGRBPDc3PHtYXUlkkYCZlo+AjIqgtObDoKrarYqMyP/L"
        "2u71////m8H////6/+b9//j/2wBDASstLTw1PHZBQXb4pYyl+Pj4+Pj4+Pj4+Pj4+Pj4+Pj4+Pj4+Pj4+Pj4+Pj4+Pj4+Pj4"
        "+Pj4+Pj4+Pj4+Pj4+Pj/wgARCAEAAQADASIAAhEBAxEB/8QAFgABAQEAAAAAAAAAAAAAAAAAAAEE/8QAFgEBAQEAAAAAAAAA"
        "AAAAAAAAAAED/9oADAMBAAIQAxAAAAHINoAAAAAAAAAAAAAABRAAAAAAAAAAAAAAAFCAAAAAAAAAAAAAAAUAAAAAAAAAAAAA"
        "AAFURRFEURRFEURRFEURRFEURRFEUFEURRFEURRFEURRFEURRFEURRFBURRFEURRFEURRFEURRFEURRFEUFEURRFEURRFEUR"
        "RFEURRFEURRFBSRRFEURRFEURRFEURRFEURRFEUFEURRFEURRFEURRFEURRFEURRFFEAAAAAAAAAAAAAAAUAAAAAAAAAAAAA"
        "AAFAAAAAAAAAAAAAAABQAAAAAAAAAAAAAAAUIAAAAAAAAAAAAAABVRFEURRFEURRFEURRFEURRFEURR//8QAFBABAAAAAAAA"
        "AAAAAAAAAAAAoP/aAAgBAQABBQIAH//EABQRAQAAAAAAAAAAAAAAAAAAAID/2gAIAQMBAT8BAH//xAAUEQEAAAAAAAAAAAAA"
        "AAAAAACA/9oACAECAQE/AQB//8QAFBABAAAAAAAAAAAAAAAAAAAAoP/aAAgBAQAGPwIAH//EABQQAQAAAAAAAAAAAAAAAAAA"
        "AKD/2gAIAQEAAT8hAB//2gAMAwEAAgADAAAAEDDDDDDDDDDDDDDDDDjjjjjjjjjjjjjjjjzzzzzzzzzzzzzzzzTTTTTTTTTT"
        "TTTTTQQQQQQQQQQQQQQQQcMMMMMMMMMMMMMMMMsssssssssssssssssssssssssssssssscccccccccccccccccccccccccc"
        "cccccTzzzzzzzzzzzzzzzzjjjjjjjjjjjjjjjjDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDTTTTTTTTTTTTTTTQwwwwwwwwww"
        "wwwww//EABQRAQAAAAAAAAAAAAAAAAAAAID/2gAIAQMBAT8QAH//xAAUEQEAAAAAAAAAAAAAAAAAAACA/9oACAECAQE/EAB/"
        "/8QAFBABAAAAAAAAAAAAAAAAAAAAoP/aAAgBAQABPxAAH//Z"
    ),
    "cmyk": (
        "/9j/7gAOQWRvYmUAZAAAAAAC/9sAQwAUDg8SDw0UEhASFxUUGB4yIR4cHB49LC4kMklATEtHQEZFUFpzYlBVbVZFRmSIZW13"
        "e4GCgU5gjZeMfZZzfoF8/9sAQwEVFxceGh47ISE7fFNGU3x8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8"
        "fHx8fHx8fHx8fHx8/8AAFAgACAAIBAEiAAIRAQMRAQQiAP/EABYAAQEBAAAAAAAAAAAAAAAAAAAFBv/EABQQAQAAAAAAAAAA"
        "AAAAAAAAAAD/xAAVAQEBAAAAAAAAAAAAAAAAAAAFBv/EABQRAQAAAAAAAAAAAAAAAAAAAAD/2gAOBAEAAhEDEQQAAD8AlAD1"
        "g2YD/9k="
    ),
}
jpegs = {name: base64.b64decode("".join(parts)) for name, parts in JPEGS.items()}


def resized(jpeg, width, height):
    """The image with the sizes of its first frame header replaced."""
    data = bytearray(jpeg)
    i = 2
    while i + 9 <= len(data):
        marker, length = data[i + 1], data[i + 2] << 8 | data[i + 3]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            data[i + 5:i + 9] = bytes([height >> 8, height & 255, width >> 8, width & 255])
            break
        i += 2 + length
    return bytes(data)


tiles = {name: b"\x01" + data for name, data in jpegs.items()}
tiles["gray8_404"] = b"\x00" + jpegs["gray8"]
tiles["color16_cached"] = b"\x03" + jpegs["color16"]
tiles["truncated"] = b"\x01" + jpegs["tile_progressive"][:600]
tiles["too_wide"] = b"\x01" + resized(jpegs["color16"], 5000, 16)
tiles["no_height"] = b"\x01" + resized(jpegs["gray8"], 8, 0)
tiles["larger_header"] = b"\x01" + resized(jpegs["gray8"], 64, 64)
tiles["html_error"] = b"\x01<html><body>Tile not found</body></html>"
tiles["empty"] = b"\x01"
seeds("tile_jpeg", tiles)

# Sound-velocity files: switches, Max Depth byte, the format used without a header, file bytes.
svp = {}
for cast in sorted((DATA / "svp").glob("cast-*")):
    head = cast.read_bytes()[:3000]
    svp[cast.name.replace(".", "_")] = b"\x00\x28%*23s %lf,%lf\n" + head
svp["probe_stop"] = b"\x02\x14%*23s %lf,%lf\n" + (DATA / "svp" / "cast-probe.txt").read_bytes()[:1500]
svp["semicolon_header"] = (b"\x00\x05\n;;Depth;x;Velocity\n"
                           b"a;b;0.5;x;1500.2\na;b;1.5;x;1501\na;b;2.2;x;1700\na;b;-3;x;1499\n")
svp["sv_first_typed"] = b"\x01\x03%lf %lf\n1500 0\n1499.5 1.2\n1360 2\n1601 3\n1500 1e300\n"
svp["averaged_file"] = (b"\x00\x04x\n0,1500.00,1\n\n2,1502.50,3\n3,1600.00,0\n2000000000,1500,1\n"
                        b"-4,1500,1\n5,abc\n")
svp["too_deep"] = b"\x04\x10%lf,%lf\n1,1500\n2,1501\n"
svp["utf16"] = b"\x00\x02\n" + "\ufeffPressure\tSV\r\n0.5\t1500.5\r\n".encode("utf-16-le")
seeds("svp_file", svp)

# Sounder sentences: kind byte (an index into the message table, 7 is "OTHER", others no
# kind), velocity byte, draft byte, the stored format, the line.
seeds("sounder_sentences", {
    "tqm": b"\x00\x80\x0a\n$SDTQM,12.34,12.1",
    "dpt": b"\x01\x80\x00\n$SDDPT,7.25,0.5*4A",
    "dbt": b"\x02\xff\xf6\n$SDDBT,23.8,f,7.25,M,3.96,F*0B",
    "xdr_hi": b"\x03\x00\x05\n$PVXDHI,4.75",
    "xdr_lo": b"\x04\x40\x05\n$PVXDHI,4.75,$PVXDLO,5.10",
    "xdr_hl": b"\x05\x40\x05\n$PVXDHI,4.75,$PVXDLO,5.10",
    "odc": b"\x06\x80\x00\n" + b"ODC 1000 SOUNDER 2024-05-07 08:30:15.123 A,B,17.45",
    "other": b"\x07\x80\x00%*s %lf m\nDEPTH 12.5 m",
    "other_two": b"\x07\x80\x00%*[^,],%lf,%lf\nX,1.5,2.5",
    "unknown_kind": b"\x09\x80\x00NMEA DPT\n$SDDPT,7.25",
    "corrupt": b"\x00\x80\x00\n$SDTQM,,",
    "huge": b"\x01\x80\x00\n$SDDPT,1e308",
})

# GNSS sentences: two bytes of the sensor's name, the received line.
seeds("gnss_sentences", {
    "gga_rtk": b"GP$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,*47",
    "gga_south_west": b"BW$GNGGA,235959.99,3351.1234567,S,15112.7654321,W,5,12,0.7,12.0,M,-30.1,M,1.0,0000*5C",
    "gga_leap": b"TR$GPGGA,235960.00,0000.000,N,00000.000,E,1,04,1.0,1.0,M,,M,,",
    "gga_huge_time": b"xx$GPGGA,3e13,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
    "gga_bad_time": b"ab$GPGGA,126099.00,9000.000,S,18000.000,W,4,08,0.9,,M,,M,,",
    "gga_empty": b"GP$GPGGA,,,,,,0,00,,,M,,M,,*66",
    "rmc": b"GP$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
    "vtg": b"GP$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
    "vtg_negative": b"GP$GPVTG,054.7,T,034.4,M,-5.5,N,-10.2,K",
    "hdt": b"GP$GPHDT,274.07,T*03",
})

# Caster profiles: the typed profile ("|" between fields), the profiles file.
profiles = ("caster.example:2101\tcaster.example\t2101\t\t\t41.0\t29.0\r\n"
            "user@rtk.example:2102\trtk.example\t2102\tuser\tpa ss\t\t\r\n"
            "a line without a tab\r\n"
            "\tno name\r\n")
seeds("caster_profiles", {
    "new_profile": b"new.example|2101|me|secret|40.5|29.5\n" + profiles.encode(),
    "replace": b"rtk.example|2102|user|changed|1|2\n" + profiles.encode(),
    "utf16": "ista\u0130nbul.example|2101|\u00e7a\u011fr\u0131|\u015fifre||\n".encode("utf-8")
             + b"\xff\xfe" + profiles.encode("utf-16-le"),
    "duplicate_names": b"d.example|1||||\n" + b"d.example:1\tx\r\nd.example:1\ty\r\n",
    "empty_file": b"||||||\n",
    "no_line_end": b"a|b|c|d|e|f\nlast\tline",
})

# Runline and offsets texts: switches, spacing, length, route, then the nine offsets texts.
offsets = "2024-05-07 083015123\nHarbour approach\nBoat 7\n0.45\n1.55\n1.1\n1500\n0.12\nSurveyor\n"
seeds("runline_offsets", {
    "across": b"\x03" + b"10\n100\n500000 4500000 500100 4500050 500150 4500200\n" + offsets.encode(),
    "alongside": b"\x02" + b"5\n40\n0 0 100 0 100 100\n" + offsets.encode(),
    "tiny_spacing": b"\x01" + b"1e-300\n1\n0 0 1 0\n" + offsets.encode(),
    "huge_route": b"\x01" + b"1\n1e300\n0 0 1e308 0 -1e308 0\n" + offsets.encode(),
    "not_numbers": b"\x00" + b"abc\n-5\nnan nan 1 1 inf 0\n" + offsets.replace("0.45", "0,45").encode(),
    "geometry": b"\x02" + b"10\n10\n0 0 10 0\n" + offsets.replace("1.55", "1.575").encode(),
    "limits": b"\x00" + b"0.001\n10\n0 0 10 0\n" + offsets.replace("1500", "1700").replace("1.55", "1.525").encode(),
    "blanks": b"\x02" + b" 10 \n 100x\n\n\n \n \n 0.5 m\n1.0\n0.5\n 1500 \n\n \n",
})
