#!/usr/bin/env python3
"""Runs the content checker on a small valid fixture and on damaged copies of it."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURE = os.path.join(ROOT, "tests", "data", "fixtures", "content")
CHECKER = os.path.join(ROOT, "tools", "check", "check_content.py")


# Every template path the fixture tables name (hero rsc and get_effect, stage_reward bg_filename, costume filename).
FIXTURE_TEMPLATES = ["Char/Move/player_move", "Char/Obstacle/rock_small", "Char/Obstacle/rock_wide", "Effect/ef_Rock",
                     "Map/BattleMap01", "Costume/quibster_basic", "Costume/tobbin_basic"]


def run(tables, src, *extra):
    resources = os.path.join(os.path.dirname(tables), "Resources")
    p = subprocess.run([sys.executable, CHECKER, "--root", ROOT, "--tables", tables, "--src", src,
                        "--resources", resources, *extra], capture_output=True, text=True)
    return p.returncode, p.stdout


# (name, file to change, old text, new text, expected error text)
DAMAGE = [
    ("letter in a number column", "stage_balanceFile.txt", "1.2", "1.2x",
     'stage_balanceFile.txt:1:6: error: field speed_factor: "1.2x" is not a number'),
    ("fraction in an int column", "heroFile.txt", "11,Char/Obstacle/rock_wide,11", "11,Char/Obstacle/rock_wide,1.5",
     'heroFile.txt:3:3: error: field type: "1.5" is not an integer'),
    ("short record", "itemFile.txt", "2,gem_1,1,0", "2,gem_1",
     "itemFile.txt:2:3: error: field value1: the record has 2 cells, the table needs 4"),
    ("missing pattern group", "stageFile.txt", '"1;2"', '"1;9"',
     "stageFile.txt:3:6: error: field pattern_index: pattern group 9 does not exist in pattern"),
    ("missing hero", "patternFile.txt", "2,1,5,0,11,0", "2,1,5,0,12,0",
     "patternFile.txt:2:5: error: field slot1: hero 12 does not exist in hero"),
    ("missing sound", "heroFile.txt", "rock_hit,", "rock_hits,",
     "heroFile.txt:2:8: error: field dead_sound_normal: sound 'rock_hits' does not exist in sound"),
    ("missing item", "game_itemFile.txt", "3,2,2,100", "3,2,7,100",
     "game_itemFile.txt:3:3: error: field item_id: item 7 does not exist in item"),
    ("missing text key of a mission", "missionFile.txt", "2,5,1,1,2,2,text_mission_clear", "2,5,1,1,2,2,text_nope",
     "missionFile.txt:2:7: error: field desc: text key 'text_nope' does not exist in local_string"),
    ("empty language column", "local_stringFile.txt", ",Tamam\n", ",\n",
     "local_stringFile.txt:1:13: error: local_string 'text_ok': field text_tr is empty"),
    ("unknown token", "costumeFile.txt", "gem_1,2", "gem_9,2",
     "costumeFile.txt:2:7: error: field needs_token_type_2: 'gem_9' is not a token kind"),
    ("duplicate id", "itemFile.txt", "2,gem_1", "1,gem_1",
     "itemFile.txt:2:1: error: id 1 repeats the row of line 1"),
    ("missing default costume", "game_parameterFile.txt", "1,100,200", "1,100,300",
     "game_parameterFile.txt:1:3: error: field tobbin_default_costume: costume 300 does not exist in costume"),
]


class Dialect(unittest.TestCase):
    """The checker's reader against the game's dialect cases (shared with the C++ tests)."""

    def test_cases(self):
        sys.path.insert(0, os.path.dirname(CHECKER))
        import check_content
        with open(os.path.join(ROOT, "tests", "data", "fixtures", "dialect_cases.json"), encoding="utf-8") as f:
            cases = json.load(f)
        self.assertGreaterEqual(len(cases), 30)
        for case in cases:
            with self.subTest(case["name"]):
                self.assertEqual([cells for _, cells in check_content.parse_csv(case["input"])], case["cells"])


class ContentChecker(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.tables = os.path.join(self.tmp, "Tables")
        self.src = os.path.join(self.tmp, "src")
        shutil.copytree(os.path.join(FIXTURE, "Tables"), self.tables)
        shutil.copytree(os.path.join(ROOT, "tests", "data", "fixtures", "code"), self.src)
        for path in FIXTURE_TEMPLATES:
            self.template(path)

    def template(self, path):
        full = os.path.join(self.tmp, "Resources", path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write('{"name": "%s"}' % os.path.basename(path))

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def edit(self, name, old, new):
        path = os.path.join(self.tables, name)
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        self.assertIn(old, text, name)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text.replace(old, new, 1))

    def test_fixture_is_clean(self):
        code, out = run(self.tables, self.src, "--skip-clips")
        self.assertEqual(code, 0, out)

    def test_damage_is_reported_with_file_line_and_cell(self):
        for name, file, old, new, expected in DAMAGE:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                self.edit(file, old, new)
                code, out = run(self.tables, self.src, "--skip-clips")
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_missing_table(self):
        os.remove(os.path.join(self.tables, "soundFile.txt"))
        code, out = run(self.tables, self.src, "--skip-clips")
        self.assertEqual(code, 1)
        self.assertIn("soundFile.txt: error: table sound is missing", out)

    def test_clips_must_exist(self):
        for folder, clip in (("sound", "rock_perfect"), ("sound_bgm", "bgm_lobby.ogg")):
            os.makedirs(os.path.join(self.tmp, folder), exist_ok=True)
            open(os.path.join(self.tmp, folder, clip), "w").close()
        code, out = run(self.tables, self.src)
        self.assertEqual(code, 1, out)
        self.assertIn("soundFile.txt:1:4: error: sound 'rock_hit': clip sound/rock_hit does not exist", out)
        open(os.path.join(self.tmp, "sound", "rock_hit.ogg"), "w").close()  # named without its extension
        code, out = run(self.tables, self.src)
        self.assertEqual(code, 0, out)

    def test_named_templates_must_exist(self):
        for path, expected in (("Effect/ef_Rock", "heroFile.txt:2:7: error: hero 10: field get_effect: no template "
                                                  "Resources/Effect/ef_Rock.json"),
                               ("Map/BattleMap01", "stage_rewardFile.txt:1:2: error: stage_reward 1: field bg_filename: "
                                                   "no template Resources/Map/BattleMap01.json")):
            with self.subTest(path):
                os.remove(os.path.join(self.tmp, "Resources", path + ".json"))
                code, out = run(self.tables, self.src, "--skip-clips")
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.template(path)

    def test_code_key_must_exist(self):
        with open(os.path.join(self.src, "More.cpp"), "w") as f:
            f.write('int x;\nauto s = LocalString::Get("text_missing_key");\n')
        code, out = run(self.tables, self.src, "--skip-clips")
        self.assertEqual(code, 1)
        self.assertIn("More.cpp:2:28: error: text key 'text_missing_key' does not exist in local_string", out)


if __name__ == "__main__":
    unittest.main()
