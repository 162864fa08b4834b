#!/usr/bin/python3
"""The player's package: scripts/package packs the built optimized tree, and
the archive, unpacked into an empty folder elsewhere, runs from any working
folder, with a fresh data folder and with the default one, and through a
link on the PATH. The executable copied without its content says what is
missing instead of starting. Checks layout, stripping, icon sizes, licences
and the size limit. Removes everything it unpacked.

Usage: package_test.py --packer scripts/package --build-dir BUILD --work DIR
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import unittest

ARGS = None
LIMIT = 20 * 1024 * 1024
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
RUN = ["--headless", "--fixed-step", "--frames", "120"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = os.path.abspath(ARGS.work)
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(cls.work)
        dist = os.path.join(cls.work, "dist")
        packed = subprocess.run([ARGS.packer, "--build-dir", ARGS.build_dir, "--out", dist],
                                text=True, capture_output=True)
        if packed.returncode != 0:
            raise AssertionError(f"scripts/package failed:\n{packed.stdout}{packed.stderr}")
        tarballs = [f for f in os.listdir(dist) if f.endswith(".tar.gz")]
        assert len(tarballs) == 1, f"one archive expected in {dist}: {os.listdir(dist)}"
        cls.tarball = os.path.join(dist, tarballs[0])
        cls.stem = tarballs[0][: -len(".tar.gz")]
        cls.folder = os.path.join(dist, cls.stem)
        # Unpacked into an empty folder far from the build tree.
        cls.unpacked = os.path.join(cls.work, "elsewhere", "games")
        os.makedirs(cls.unpacked)
        with tarfile.open(cls.tarball) as tar:
            names = tar.getnames()
            bad = [n for n in names if n.startswith("/") or ".." in n.split("/") or n.split("/")[0] != cls.stem]
            assert not bad, f"archive entries outside {cls.stem}/: {bad[:5]}"
            odd = [m.name for m in tar.getmembers() if not (m.isfile() or m.isdir())]
            assert not odd, f"archive entries that are neither files nor folders: {odd[:5]}"
            tar.extractall(cls.unpacked)  # names checked above (Debian 12's tarfile has no filter=)
        cls.game = os.path.join(cls.unpacked, cls.stem, "game")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def run_game(self, exe, args, cwd=None, env=None):
        cwd = cwd or os.path.join(self.work, "cwd")
        os.makedirs(cwd, exist_ok=True)
        return subprocess.run([exe] + args, cwd=cwd, env=env, text=True, capture_output=True, timeout=300)

    def fresh(self, name):
        path = os.path.join(self.work, name)
        os.makedirs(path)
        return path

    def test_layout(self):
        root = os.path.join(self.unpacked, self.stem)
        self.assertTrue(os.access(self.game, os.X_OK))
        for content in ("Resources", "StreamingAssets", "Fonts"):
            self.assertTrue(os.listdir(os.path.join(root, content)), content)
        self.assertTrue(os.path.isfile(os.path.join(root, "StreamingAssets", "android.local.list")))
        self.assertTrue(os.access(os.path.join(root, "install-desktop-entry"), os.X_OK))
        with open(os.path.join(root, "README.txt")) as f:
            self.assertIn("apt-get install", f.read())

    def test_desktop_entry_and_icons(self):
        root = os.path.join(self.unpacked, self.stem)
        with open(os.path.join(root, "digdash.desktop")) as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], "[Desktop Entry]")
        entry = dict(l.split("=", 1) for l in lines[1:] if "=" in l)
        for key, value in {"Type": "Application", "Name": "Dig Dash", "Icon": "digdash", "Terminal": "false"}.items():
            self.assertEqual(entry.get(key), value, key)
        self.assertIn("Game;", entry.get("Categories", ""))
        self.assertTrue(entry.get("Exec"))
        for size in ICON_SIZES:
            icon = os.path.join(root, "icons", "hicolor", f"{size}x{size}", "apps", "digdash.png")
            self.assertEqual(png_size(icon), (size, size), icon)
        self.assertTrue(os.path.isfile(os.path.join(root, "icons", "hicolor", "scalable", "apps", "digdash.svg")))

    def test_stripped_and_small(self):
        sections = subprocess.run(["readelf", "-S", "-W", self.game], text=True, capture_output=True).stdout
        self.assertNotIn(".symtab", sections)
        self.assertNotRegex(sections, r"\.debug_")
        total = 0
        for base, _, files in os.walk(os.path.join(self.unpacked, self.stem)):
            total += sum(os.path.getsize(os.path.join(base, f)) for f in files)
        self.assertLess(total, LIMIT)
        self.assertLess(os.path.getsize(self.tarball), LIMIT)

    def test_licences_cover_every_linked_library_and_font(self):
        licences = os.path.join(self.unpacked, self.stem, "LICENSES")
        with open(os.path.join(licences, "INDEX.txt")) as f:
            index = f.read()
        needed = re.findall(r"Shared library: \[([^\]]+)\]",
                            subprocess.run(["readelf", "-d", self.game], text=True, capture_output=True).stdout)
        self.assertIn("libSDL2-2.0.so.0", needed)
        for lib in needed:
            self.assertIn(lib, index)
        for pkg in ("fonts-noto-core", "fonts-noto-cjk", "nlohmann-json3-dev", "libsdl2-2.0-0"):
            with open(os.path.join(licences, f"{pkg}.copyright")) as f:
                self.assertIn("Copyright", f.read(), pkg)
        self.assertTrue(os.path.isfile(os.path.join(licences, "common-LGPL-2.1")))

    def test_runs_from_another_folder_with_a_fresh_data_folder(self):
        data = os.path.join(self.work, "data-fresh")
        run = self.run_game(self.game, RUN + ["--data-dir", data])
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertNotIn("[error]", run.stderr)
        self.assertTrue(os.path.isdir(data))

    def test_default_data_folder(self):
        home = self.fresh("home")
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env["HOME"] = home
        run = self.run_game(self.game, RUN, env=env)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertNotIn("[error]", run.stderr)
        self.assertTrue(os.path.isdir(os.path.join(home, ".local", "share", "digdash")))

    def test_runs_through_a_link_on_the_path(self):
        bin_dir = self.fresh("bin")
        link = os.path.join(bin_dir, "digdash")
        os.symlink(self.game, link)
        run = self.run_game(link, RUN + ["--data-dir", os.path.join(self.work, "data-link")])
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_without_its_content_says_what_is_missing(self):
        alone = self.fresh("alone")
        exe = os.path.join(alone, "game")
        shutil.copy2(self.game, exe)
        data = os.path.join(self.work, "data-alone")
        run = self.run_game(exe, RUN + ["--data-dir", data])
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn(f"no game content in '{alone}/'", run.stderr)
        self.assertIn("--package", run.stderr)
        # Nothing written for a launch that could not start.
        self.assertFalse(os.path.exists(data))


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--packer", required=True)
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--work", required=True)
    ARGS, rest = ap.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
