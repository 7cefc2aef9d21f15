#!/usr/bin/env python3
"""Synthesises the program's ten short sounds into assets/ as 16-bit PCM mono WAV files.

Usage: python3 tools/make_sounds.py [output-folder]   (default: assets/ of this checkout)

Every sound is made from sine, square and noise voices with simple envelopes; the
noise uses a fixed seed, so running the script again gives identical files.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, volume=0.5, shape="sine", attack=0.005, release=0.05, glide_to=None, vibrato=0.0):
    """One note with a linear attack and an exponential-ish release; optional pitch glide."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / max(1, n - 1))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 18 * t)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            raise ValueError(shape)
        env = 1.0
        if t < attack:
            env = t / attack
        rest = seconds - t
        if rest < release:
            env *= max(0.0, rest / release)
        out.append(v * env * volume)
    return out


def pluck(freq, seconds, volume=0.5, decay=18.0):
    """A bell-like note: fundamental plus two partials, fast exponential decay."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, t / 0.002)
        v = math.sin(2 * math.pi * freq * t) + 0.4 * math.sin(2 * math.pi * 2 * freq * t) + 0.15 * math.sin(
            2 * math.pi * 3 * freq * t)
        out.append(v / 1.55 * env * volume)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def at(track, seconds):
    return silence(seconds) + track


def concat(*tracks):
    out = []
    for t in tracks:
        out += t
    return out


def applause(rng):
    """Many hand claps: short filtered noise bursts scattered over 1.6 s, swelling then fading."""
    total = 1.6
    out = [0.0] * int(RATE * total)
    for _ in range(260):
        start = rng.uniform(0.0, total - 0.05)
        loud = math.sin(math.pi * start / total) ** 0.7 * rng.uniform(0.25, 0.6)
        length = int(RATE * rng.uniform(0.010, 0.022))
        s0 = int(start * RATE)
        prev = 0.0
        for i in range(length):
            if s0 + i >= len(out):
                break
            noise = rng.uniform(-1, 1)
            prev = 0.55 * prev + 0.45 * noise  # soft low-pass: a clap, not a hiss
            out[s0 + i] += prev * loud * math.exp(-i / (length / 3))
    return out


def discard():
    """A short falling swish."""
    return tone(900, 0.14, 0.45, "triangle", release=0.07, glide_to=300)


def assign():
    """A bright click-pluck."""
    return pluck(1320, 0.16, 0.6, decay=28.0)


def reset_cell():
    """Two falling notes."""
    return concat(pluck(784, 0.11, 0.5, 30.0), pluck(523, 0.2, 0.5, 18.0))


def solution():
    """A rising major arpeggio held as a chord."""
    notes = [523.25, 659.25, 783.99, 1046.5]
    return mix(*[at(pluck(f, 0.9 - i * 0.1, 0.32, 5.0), i * 0.1) for i, f in enumerate(notes)])


def label():
    """A soft wooden tick."""
    return pluck(1800, 0.06, 0.45, decay=70.0)


def undo_redo():
    """A quick up-down blip."""
    return concat(tone(660, 0.05, 0.4, "sine", release=0.02), tone(990, 0.07, 0.4, "sine", release=0.04))


def hint():
    """A gentle two-note chime, rising."""
    return mix(pluck(880, 0.6, 0.4, 7.0), at(pluck(1174.66, 0.6, 0.4, 7.0), 0.14))


def error():
    """A low buzz."""
    return concat(tone(155, 0.16, 0.35, "square", release=0.02), silence(0.04), tone(130, 0.24, 0.35, "square",
                                                                                   release=0.08))


def giggle():
    """Three quick high chirps with vibrato, each a little lower: hee-hee-hee."""
    parts = []
    for i, f in enumerate((1250, 1150, 1050)):
        parts.append(tone(f, 0.09, 0.4, "sine", attack=0.01, release=0.04, glide_to=f * 1.25, vibrato=0.04))
        parts.append(silence(0.05))
    return concat(*parts)


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                  "assets")
    rng = random.Random(2006)
    sounds = {
        "Applause.wav": applause(rng),
        "Discard.wav": discard(),
        "Assign.wav": assign(),
        "ResetCell.wav": reset_cell(),
        "Solution.wav": solution(),
        "Label.wav": label(),
        "UndoRedo.wav": undo_redo(),
        "Hint.wav": hint(),
        "Error.wav": error(),
        "Giggle.wav": giggle(),
    }
    os.makedirs(out_dir, exist_ok=True)
    for name, samples in sounds.items():
        write_wav(os.path.join(out_dir, name), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
