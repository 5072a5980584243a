#!/usr/bin/env python3
"""Writes the MIDI songs the local chat service serves (service/data/midi/).

  tools/sounds/make-midis.py            # writes the files
  tools/sounds/make-midis.py --check    # fails when a written file differs

Every tune is composed here: a seeded walk over a major scale for the melody,
a bass on the chord roots below it, General MIDI instruments, 3 to 4 seconds
long. The names are the ones the service's bots paste into the rooms; the
tunes have nothing to do with any song of those names. The bytes are written
by hand (Standard MIDI File, format 1: a tempo track and one track per voice),
so the same file comes out on every machine.
"""
import argparse
import os
import random
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT_DIR = os.path.join(ROOT, "service", "data", "midi")
TICKS = 480  # per quarter note

# name: (seed, tempo in beats per minute, melody instrument, bass instrument)
SONGS = {
    "garota_de_ipanema": (11, 150, 25, 32),   # steel guitar, acoustic bass
    "asa_branca": (23, 168, 21, 32),          # accordion
    "aquarela": (37, 144, 0, 33),             # piano, finger bass
    "tempo_perdido": (41, 176, 29, 34),       # overdriven guitar, pick bass
    "evidencias": (53, 140, 48, 42),          # strings, cello
}
SCALE = [0, 2, 4, 5, 7, 9, 11]
CHORDS = [0, 3, 4, 0, 5, 3, 4, 0]  # scale degrees of the bar roots: I IV V I vi IV V I


def var_len(value):
    """A variable-length quantity: 7 bits a byte, the high bit on all but the last."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track(events):
    """events: (absolute tick, bytes); returns an MTrk chunk ending with end-of-track."""
    body, now = b"", 0
    for tick, data in sorted(events, key=lambda e: e[0]):
        body += var_len(tick - now) + data
        now = tick
    body += var_len(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def meta_text(kind, text):
    data = text.encode("ascii")
    return bytes([0xFF, kind]) + var_len(len(data)) + data


def notes(channel, pitch_ticks, velocity):
    """(start, length, pitch) triples as note-on/note-off pairs on a channel."""
    events = []
    for start, length, pitch in pitch_ticks:
        events.append((start, bytes([0x90 | channel, pitch, velocity])))
        events.append((start + length - 10, bytes([0x80 | channel, pitch, 0])))
    return events


def compose(name, seed, bpm, melody_program, bass_program):
    rng = random.Random(seed)
    key = 60 + rng.randrange(-3, 4)
    bars = 2 if bpm < 160 else 3  # 3 to 4 seconds either way
    melody, degree, tick = [], 2, 0
    for bar in range(bars * 2):
        for _ in range(4):
            length = rng.choice([TICKS // 2, TICKS // 2, TICKS])
            if tick + length > (bar + 1) * 2 * TICKS:
                length = (bar + 1) * 2 * TICKS - tick
            if length <= 0:
                break
            degree = max(0, min(9, degree + rng.choice([-2, -1, -1, 1, 1, 2, 0])))
            pitch = key + 12 * (degree // 7) + SCALE[degree % 7]
            melody.append((tick, length, pitch))
            tick += length
    last = bars * 4 * TICKS
    melody.append((last, TICKS * 2, key))  # ends on the tonic
    bass = []
    for beat in range(0, bars * 4 + 2, 2):
        root = CHORDS[(beat // 2) % len(CHORDS)] if beat < bars * 4 else 0
        bass.append((beat * TICKS, TICKS * 2, key - 24 + SCALE[root]))

    tempo = (0, b"\xff\x51\x03" + struct.pack(">I", 60_000_000 // bpm)[1:])
    conductor = track([(0, meta_text(0x03, name)), tempo, (0, b"\xff\x58\x04\x04\x02\x18\x08")])
    lead = track([(0, meta_text(0x03, "melodia")), (0, bytes([0xC0, melody_program]))] + notes(0, melody, 96))
    low = track([(0, meta_text(0x03, "baixo")), (0, bytes([0xC1, bass_program]))] + notes(1, bass, 80))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 3, TICKS)
    return header + conductor + lead + low


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a file differs from what would be written")
    args = parser.parse_args()
    os.makedirs(OUT_DIR, exist_ok=True)
    stale = []
    for name, (seed, bpm, lead, bass) in SONGS.items():
        data = compose(name, seed, bpm, lead, bass)
        path = os.path.join(OUT_DIR, name + ".mid")
        if args.check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(path)
            continue
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        sys.exit("differs from what make-midis.py writes: " + ", ".join(stale))


if __name__ == "__main__":
    main()
