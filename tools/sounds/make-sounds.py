#!/usr/bin/env python3
"""Makes the program's own sounds, all of them drawn here or spoken by espeak-ng.

  tools/sounds/make-sounds.py            # writes the files below
  tools/sounds/make-sounds.py --check    # fails when a written file differs

- src/room/sounds/*.wav: the sounds the service names in its messages
  (S07, S08, S14 to S26, VUVU), built into the program as Qt resources;
- data/som/bipbip.wav: the default received-message sound.

Everything is 16-bit mono PCM at 22050 Hz. Noise comes from a seeded
generator, so the drawn sounds are the same on every run; the spoken ones
depend on the installed espeak-ng voice (pt-br).
"""
import argparse
import io
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVICE_DIR = os.path.join(ROOT, "src", "room", "sounds")
DATA_DIR = os.path.join(ROOT, "data", "som")


# ---- building blocks: a sound is a list of floats in -1..1 ----

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, shape="sine", vibrato=0.0, vibrato_rate=6.0):
    """A tone whose frequency may be a function of time (seconds)."""
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        f *= 1.0 + vibrato * math.sin(2 * math.pi * vibrato_rate * t)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            out.append(math.sin(phase))
        elif shape == "saw":
            out.append(2.0 * ((phase / (2 * math.pi)) % 1.0) - 1.0)
        elif shape == "square":
            out.append(1.0 if math.sin(phase) >= 0 else -1.0)
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - y for x, y in zip(samples, low)]


def envelope(samples, attack, release, hold=None):
    """Linear attack, then exponential fall with time constant `release`."""
    out = []
    a = max(1, int(attack * RATE))
    h = int((hold or 0) * RATE)
    for i, x in enumerate(samples):
        if i < a:
            g = i / a
        elif i < a + h:
            g = 1.0
        else:
            g = math.exp(-(i - a - h) / (release * RATE))
        out.append(x * g)
    return out


def fade(samples, seconds=0.01):
    n = min(len(samples) // 2, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def scale(samples, gain):
    return [x * gain for x in samples]


def join(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(samples, peak=0.8):
    top = max((abs(x) for x in samples), default=0.0)
    return scale(samples, peak / top) if top > 0 else samples


def pluck(freq, seconds, seed):
    """A plucked string (Karplus-Strong), bright like a banjo."""
    rng = random.Random(seed)
    period = int(RATE / freq)
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        x = buf[i % period]
        nxt = buf[(i + 1) % period]
        buf[i % period] = 0.996 * 0.5 * (x + nxt)
        out.append(x)
    return out


def spoken(text, pitch=50, speed=150, voice="pt-br"):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "say.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", path, text],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with wave.open(path, "rb") as w:
            rate, width, channels = w.getframerate(), w.getsampwidth(), w.getnchannels()
            frames = w.readframes(w.getnframes())
    if width != 2 or channels != 1:
        sys.exit("espeak-ng gave an unexpected format")
    samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) / 32768.0 for i in range(0, len(frames), 2)]
    if rate != RATE:  # linear resampling is enough for speech
        step = rate / RATE
        samples = [samples[min(int(i * step), len(samples) - 1)] for i in range(int(len(samples) / step))]
    # Trim the silence espeak leaves around the words.
    loud = [i for i, x in enumerate(samples) if abs(x) > 0.01]
    if loud:
        samples = samples[max(0, loud[0] - 200):loud[-1] + 400]
    return samples


# ---- the sounds ----

def bang():
    crack = envelope(lowpass(noise(0.9, 15), 3000), 0.002, 0.12)
    thump = envelope(tone(lambda t: 90 - 40 * t, 0.9), 0.002, 0.18)
    return mix(crack, scale(thump, 0.8))


def banjo():
    notes = [392.0, 293.7, 392.0, 493.9, 587.3, 493.9, 392.0]
    out = [0.0]
    for i, f in enumerate(notes):
        out = mix(out, [0.0] * int(i * 0.13 * RATE) + pluck(f, 0.7, 160 + i))
    return out


def dinosaur():
    roar = tone(lambda t: 70 + 50 * math.sin(math.pi * t / 1.6), 1.6, "saw", vibrato=0.04, vibrato_rate=9)
    rough = lowpass(noise(1.6, 17), 600)
    body = mix(lowpass(roar, 900), scale(rough, 0.6))
    return envelope(body, 0.25, 0.5, hold=0.5)


def wolf_whistle():
    up = tone(lambda t: 900 + 1900 * (t / 0.25), 0.25)
    down = tone(lambda t: 1200 + 1800 * min(t / 0.2, 1.0) - 2200 * max(0.0, (t - 0.2) / 0.45), 0.65)
    return join(fade(up, 0.02), silence(0.12), fade(down, 0.03))


def busy():
    beep = fade(tone(425, 0.25), 0.005)
    return join(*([beep, silence(0.25)] * 4))


def throat():
    n = noise(0.7, 21)
    rasp = [x * (0.6 + 0.4 * math.sin(2 * math.pi * 28 * i / RATE)) for i, x in enumerate(n)]
    low = lowpass(highpass(rasp, 120), 700)
    hm = scale(tone(lambda t: 140 - 30 * t, 0.7, "saw"), 0.15)
    return envelope(mix(low, lowpass(hm, 500)), 0.05, 0.2, hold=0.25)


def smack():
    pop = envelope(highpass(noise(0.08, 22), 1500), 0.001, 0.008)
    click = envelope(tone(2400, 0.05), 0.001, 0.01)
    return join(silence(0.02), mix(pop, scale(click, 0.5)), silence(0.1))


def phone():
    ring = [math.sin(2 * math.pi * 440 * i / RATE) + math.sin(2 * math.pi * 480 * i / RATE)
            for i in range(int(1.0 * RATE))]
    ring = [x * (0.5 + 0.5 * math.copysign(1, math.sin(2 * math.pi * 20 * i / RATE))) for i, x in enumerate(ring)]
    ring = fade(ring, 0.01)
    return join(ring, silence(0.4), ring)


def cough():
    def one(seed):
        burst = envelope(lowpass(highpass(noise(0.3, seed), 300), 2500), 0.008, 0.07)
        return join(burst, silence(0.08))
    return join(one(26), one(27))


def vuvuzela():
    f0 = 233.0
    out = []
    for i in range(int(1.6 * RATE)):
        t = i / RATE
        f = f0 * (1 + 0.006 * math.sin(2 * math.pi * 5.5 * t))
        out.append(sum(math.sin(2 * math.pi * f * k * t) / k ** 0.7 for k in range(1, 9)))
    return envelope(lowpass(out, 2500), 0.08, 0.25, hold=1.1)


def bipbip():
    beep = fade(tone(1000, 0.12), 0.005)
    return join(beep, silence(0.08), beep)


SERVICE_SOUNDS = {
    "S07": lambda: spoken("Como é?", pitch=55),
    "S08": lambda: spoken("Não entendi.", pitch=45),
    "S14": lambda: spoken("Ahn?", pitch=70, speed=110),
    "S15": bang,
    "S16": banjo,
    "S17": dinosaur,
    "S18": wolf_whistle,
    "S19": busy,
    "S20": lambda: spoken("óinc, óinc!", pitch=95, speed=170),
    "S21": throat,
    "S22": smack,
    "S23": lambda: spoken("Ai! Que susto!", pitch=85, speed=190),
    "S24": phone,
    "S25": lambda: spoken("Tô loca!", pitch=80),
    "S26": cough,
    "VUVU": vuvuzela,
}


def wav_bytes(samples):
    samples = normalise(samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(int(max(-1.0, min(1.0, x)) * 32767).to_bytes(2, "little", signed=True)
                               for x in samples))
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare the drawn sounds with the files")
    args = parser.parse_args()
    jobs = [(os.path.join(SERVICE_DIR, name + ".wav"), make) for name, make in SERVICE_SOUNDS.items()]
    jobs.append((os.path.join(DATA_DIR, "bipbip.wav"), bipbip))
    differ = []
    for path, make in jobs:
        data = wav_bytes(make())
        if args.check:
            # Spoken sounds depend on the voice installed; only drawn ones are compared.
            if make.__name__ != "<lambda>" and (not os.path.exists(path) or open(path, "rb").read() != data):
                differ.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
        print(os.path.relpath(path, ROOT), len(data), "bytes")
    if differ:
        sys.exit("differ: " + ", ".join(differ))


if __name__ == "__main__":
    main()
