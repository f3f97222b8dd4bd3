#!/usr/bin/python3
"""Writes the sound-velocity casts of the tests: one made-up CTD cast in a harbour approach,
written the way three kinds of files carry it. Run once from this folder; the files are kept in
the repository so the tests need no Python:

    /usr/bin/python3 make_casts.py

The cast: two readings in air (sound velocity 0), a 30 s surface soak at 0.5 to 1.5 m in the
waves, then a down-cast at about 1 m/s with 4 readings a second to 47.6 dBar. Warm mixed layer
(1528 m/s) over a thermocline from 8 to 15 m (down to 1496 m/s), then a slow fall and the rise
with pressure. Three spikes: 1587.30 m/s at 21.8 dBar, 1612.40 m/s (out of range) at 30.3 dBar
and a drop-out of 0.000 m/s at 38.9 dBar. Pressure is written as depth, as the probe does.

  cast-probe.txt   the probe's own lines: time stamp (23 characters), blank, SV,Pressure
  cast-export.csv  an export with a comma header: Time, Temperature, Sound Velocity, Salinity,
                   Pressure
  cast-export.txt  an export with a TAB header: Depth, Temperature, Salinity, SV
"""
import math
import random
from datetime import datetime, timedelta

random.seed(40217)
START = datetime(2024, 5, 31, 9, 14, 0)


def sound_velocity(depth):
    mixed, below = 1528.0, 1496.0
    if depth < 8:
        sv = mixed - 0.05 * depth
    elif depth < 15:
        t = (depth - 8) / 7
        sv = mixed - 0.4 - (mixed - 0.4 - below) * (0.5 - 0.5 * math.cos(math.pi * t))
    else:
        sv = below - 0.12 * (depth - 15) + 0.0165 * (depth - 15) ** 1.5
    return sv + random.gauss(0, 0.08)


def temperature(sv):
    return 4.0 + (sv - 1460) * 0.31


def readings():
    rows = []
    t = START
    for _ in range(2):  # in air
        rows.append((t, 0.0, 0.03 + random.random() * 0.02, 22.4))
        t += timedelta(milliseconds=250)
    for i in range(120):  # surface soak
        p = 1.0 + 0.5 * math.sin(i / 3.0) + random.gauss(0, 0.04)
        sv = sound_velocity(p)
        rows.append((t, sv, p, temperature(sv)))
        t += timedelta(milliseconds=250)
    p = 1.2
    while p < 47.6:
        p = min(47.6, p + 0.25 + random.gauss(0, 0.03))
        sv = sound_velocity(p)
        temp = temperature(sv)
        if abs(p - 21.8) < 0.13:
            sv = 1587.30
        if abs(p - 30.3) < 0.13:
            sv = 1612.40
        if abs(p - 38.9) < 0.13:
            sv = 0.0
        rows.append((t, sv, p, temp))
        t += timedelta(milliseconds=250)
    return rows


def stamp(t):
    return t.strftime("%Y-%m-%dT%H:%M:%S.") + "%03d" % (t.microsecond // 1000)


def main():
    rows = readings()
    with open("cast-probe.txt", "w", newline="\r\n") as f:
        f.write("SVP-CTD 6000  S/N 40217  firmware 3.11\n")
        f.write("Site: harbour approach, buoy 4   Lat 41 01.226 N  Lon 28 58.871 E\n")
        f.write("Cast 0007 started %s\n" % START.strftime("%Y-%m-%d %H:%M:%S"))
        f.write("\n")
        for t, sv, p, temp in rows:
            f.write("%s %.3f,%.3f\n" % (stamp(t), sv, p))
        f.write("Cast 0007 ended, %d records\n" % len(rows))
    with open("cast-export.csv", "w", newline="\r\n") as f:
        f.write("# exported from cast 0007, S/N 40217\n")
        f.write("Time,Temperature (C),Sound Velocity (m/s),Salinity (PSU),Pressure (dBar)\n")
        for t, sv, p, temp in rows:
            f.write("%s,%.3f,%.3f,%.3f,%.3f\n" % (stamp(t), temp, sv, 38.2 - p * 0.01, p))
    with open("cast-export.txt", "w", newline="\r\n") as f:
        f.write("Cast 0007\tS/N 40217\n")
        f.write("Depth (m)\tTemperature (C)\tSalinity (PSU)\tSV (m/s)\n")
        for t, sv, p, temp in rows:
            f.write("%.3f\t%.3f\t%.3f\t%.3f\n" % (p, temp, 38.2 - p * 0.01, sv))


main()
