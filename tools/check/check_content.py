#!/usr/bin/env python3
"""Content checker: proves that the shipped tables load and agree with each other.

Checks, reporting each finding as FILE:LINE:CELL: error: MESSAGE
  - every registered table exists and parses in the game's dialect, with
    every number in the fixed format and no short record;
  - every id a table names exists in the table it points to;
  - every text key the tables name exists in local_string;
  - every text key the C++ sources pass to LocalString::Get as a literal exists
    with all twelve language columns filled;
  - every local_string and costume_name row has all twelve languages;
  - every text key an object template gives a UILocalizeText exists in local_string;
  - every clip the sound table names is a file of the bundle sources
    (sound/, sound_bgm/ or sound_voice/ by the row's type);
  - every object template the tables name by path (hero rsc and get_effect,
    stage_reward bg_filename, costume filename) is a built-in template
    (assets/Resources/<path>.json).
The column layouts are read from the row types in src/data/<table>Row.{h,cpp},
so the checker and the game cannot disagree about a table's columns.
Exit status: 0 when clean, 1 when anything was found.
"""

import argparse
import json
import os
import re
import sys

REGISTERED = ["hero", "stage", "item", "string_item", "gacha_item", "pattern", "stage_balance",
              "game_parameter", "costume", "costume_name", "costume_stat", "sound", "game_item",
              "housing", "stage_reward", "mission", "local_string", "ads_reward"]
TOKENS = {"coin", "gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6"}
# Object kinds a run's pickup can turn into when its drop names an item of that type.
OBJECT_TYPES = {"coin", "box", "gem_1", "gem_2", "gem_3", "power_up", "shield", "coin_up", "magnet",
                "obtascle_static", "obtascle_broken", "event_1"}
LANGUAGE_COLUMNS = 12

# Leading white space dropped at the start of a cell: U+0009-000D, U+0085 and
# the Unicode space, line and paragraph separators.
WHITE = set("\t\n\x0b\x0c\r \x85\xa0\u1680\u2028\u2029\u202f\u205f\u3000") | {chr(c) for c in range(0x2000, 0x200B)}
INT_RE = re.compile(r"^[ \t\n\x0b\x0c\r]*[+-]?[0-9]+[ \t\n\x0b\x0c\r]*$")
FLOAT_RE = re.compile(r"^[ \t\n\x0b\x0c\r]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t\n\x0b\x0c\r]*$")


def parse_csv(text):
    """Yields (line, cells) in the game's table dialect (see src/data/CSVParser.cpp)."""
    if text.startswith("\ufeff"):
        text = text[1:]
    record, cell, quoted = [], [], False
    line, record_line = 1, 1
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        crlf = c == "\r" and i + 1 < n and text[i + 1] == "\n"
        if c == "\n" or crlf:
            step = 2 if crlf else 1
            line += 1
            if quoted:
                cell.append(text[i:i + step])
                i += step
                continue
            i += step
            if record or cell:
                record.append("".join(cell))
                cell = []
            if record:
                yield record_line, record
                record = []
            record_line = line
            continue
        if not cell and not quoted:
            if c == '"':
                quoted = True
            elif c == ",":
                record.append("")
            elif c not in WHITE:
                cell.append(c)
            i += 1
            continue
        if c == ",":
            if quoted:
                cell.append(c)
            else:
                record.append("".join(cell))
                cell = []
        elif c == '"' and quoted:
            if i + 1 < n and text[i + 1] == '"':
                cell.append('"')
                i += 1
            else:
                quoted = False
        else:
            cell.append(c)
        i += 1
    if record or cell:
        record.append("".join(cell))
    if record:
        yield record_line, record


def to_int(cell):
    if cell == "":
        return 0
    if not INT_RE.match(cell):
        return None
    v = int(cell.strip())
    return v if -2**31 <= v < 2**31 else None


def to_float(cell):
    if cell == "":
        return 0.0
    if not FLOAT_RE.match(cell):
        return None
    v = float(cell.strip())
    return v if abs(v) <= 3.4028234663852886e38 else None


def read_layouts(data_dir, tables):
    """Column names and kinds from the C++ row types: field types from the header, order from Columns()."""
    layouts = {}
    for t in tables:
        header = os.path.join(data_dir, t + "Row.h")
        source = os.path.join(data_dir, t + "Row.cpp")
        with open(header, encoding="utf-8") as f:
            fields = dict((name, kind) for kind, name in
                          re.findall(r"^\s*(int32_t|float|std::string)\s+(\w+)\s*(?:=[^;]*)?;", f.read(), re.M))
        with open(source, encoding="utf-8") as f:
            order = re.findall(r'\{"(\w+)",\s*&\w+::(\w+)\}', f.read())
        kinds = {"int32_t": "int", "float": "float", "std::string": "string"}
        layouts[t] = [(col, kinds[fields[field]]) for col, field in order]
        if not layouts[t]:
            raise SystemExit(f"check: cannot read the columns of {t} from {source}")
    return layouts


class Checker:
    def __init__(self, root, tables_dir):
        self.root = root
        self.tables_dir = tables_dir
        self.errors = []
        self.rows = {}      # table -> {key: (line, {column: value})}
        self.files = {}

    def error(self, path, line, cell, message):
        rel = os.path.relpath(path, self.root)
        if rel.startswith(".."):
            rel = path
        where = rel + (f":{line}" if line else "") + (f":{cell}" if line and cell else "")
        self.errors.append(f"{where}: error: {message}")

    def load(self, table, layout):
        path = os.path.join(self.tables_dir, table + "File.txt")
        self.files[table] = path
        rows = {}
        try:
            with open(path, "rb") as f:
                raw = f.read()
        except OSError:
            self.error(path, 0, 0, f"table {table} is missing")
            return
        # A table that fails to load is left out of the reference checks, so
        # one damaged table gives one error, not one per row pointing at it.
        self.rows[table] = rows
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            line = raw[:e.start].count(b"\n") + 1
            self.error(path, line, 0, f"not UTF-8 (byte {e.start})")
            del self.rows[table]
            return
        for line, cells in parse_csv(text):
            if len(cells) < len(layout):
                self.error(path, line, len(cells) + 1,
                           f"field {layout[len(cells)][0]}: the record has {len(cells)} cells, the table needs {len(layout)}")
                del self.rows[table]
                return
            values = {}
            for i, (name, kind) in enumerate(layout):
                cell = cells[i]
                if kind == "int":
                    v = to_int(cell)
                elif kind == "float":
                    v = to_float(cell)
                else:
                    v = cell
                if v is None:
                    what = "an integer" if kind == "int" else "a number"
                    self.error(path, line, i + 1, f'field {name}: "{cell}" is not {what}')
                    del self.rows[table]
                    return
                values[name] = v
            key = values[layout[0][0]]
            if key in rows:
                self.error(path, line, 1, f"id {key!r} repeats the row of line {rows[key][0]}")
            rows[key] = (line, values)

    # Reference helpers -------------------------------------------------------

    def groups(self, table, column):
        return {v[column] for _, v in self.rows.get(table, {}).values()}

    def each(self, table):
        for key, (line, values) in self.rows.get(table, {}).items():
            yield key, line, values

    def ref(self, table, line, layout, column, value, target, what):
        cell = [c for c, _ in layout[table]].index(column) + 1
        self.error(self.files[table], line, cell, f"field {column}: {what} {value!r} does not exist in {target}")

    def check_references(self, layout):
        has = lambda t: t in self.rows
        heroes = set(self.rows.get("hero", {}))
        items = set(self.rows.get("item", {}))
        costumes = set(self.rows.get("costume", {}))
        costume_names = set(self.rows.get("costume_name", {}))
        sounds = set(self.rows.get("sound", {}))
        texts = set(self.rows.get("local_string", {}))
        stages = self.groups("stage", "stage_index")
        patterns = self.groups("pattern", "pattern_index")
        drops = self.groups("game_item", "group_id")
        missions = set(self.rows.get("mission", {}))

        for _, line, v in self.each("stage"):
            entries = [e for e in v["pattern_index"].split(";") if e.strip()]
            for e in entries:
                n = to_int(e)
                if n is None:
                    self.ref("stage", line, layout, "pattern_index", e, "pattern", "pattern group (not a number)")
                elif has("pattern") and n not in patterns:
                    self.ref("stage", line, layout, "pattern_index", n, "pattern", "pattern group")
            for col in ("unlock_stage_index", "child_stage_index"):
                if v[col] and v[col] not in stages:
                    self.ref("stage", line, layout, col, v[col], "stage", "stage")
        for _, line, v in self.each("pattern"):
            for col in ("slot0", "slot1", "slot2"):
                if v[col] > 0 and has("hero") and v[col] not in heroes:
                    self.ref("pattern", line, layout, col, v[col], "hero", "hero")
        for _, line, v in self.each("hero"):
            if v["game_item_group_id"] and has("game_item") and v["game_item_group_id"] not in drops:
                self.ref("hero", line, layout, "game_item_group_id", v["game_item_group_id"], "game_item", "drop group")
            for col in ("dead_sound_normal", "dead_sound_perfect"):
                if v[col] and has("sound") and v[col] not in sounds:
                    self.ref("hero", line, layout, col, v[col], "sound", "sound")
        for _, line, v in self.each("game_item"):
            if has("item") and v["item_id"] not in items:
                self.ref("game_item", line, layout, "item_id", v["item_id"], "item", "item")
            if v["spawn_value"] < 0:
                self.error(self.files["game_item"], line, 4, "field spawn_value: a weight cannot be negative")
        for _, line, v in self.each("item"):
            if v["type"] not in TOKENS | OBJECT_TYPES:
                self.error(self.files["item"], line, 2, f"field type: {v['type']!r} is neither a token kind nor an object type")
        # Drops of run actors become objects; rewards are paid into the account as tokens.
        gems = {f"gem_{i}" for i in range(1, 7)}
        self.check_item_kinds(layout, "hero", "game_item_group_id", gems, "a gem kind (a box's content)",
                              where=lambda v: v["type"] == 1)
        self.check_item_kinds(layout, "hero", "game_item_group_id", OBJECT_TYPES, "an object type (a run drop)",
                              where=lambda v: v["type"] != 1)
        self.check_item_kinds(layout, "mission", "reward_group", TOKENS, "a token kind (a mission reward)")
        self.check_item_kinds(layout, "stage_reward", "stage_reward", TOKENS, "a token kind (a stage reward)")
        if "game_parameter" in self.rows and 1 in self.rows["game_parameter"]:
            for col in ("luckybox_normal", "luckybox_ads"):
                self.check_item_kinds(layout, "game_parameter", col, TOKENS, "a token kind (a lucky box)", only_key=1)
        for table in ("costume", "housing"):
            cols = [c for c, _ in layout[table]]
            for _, line, v in self.each(table):
                for col in ("needs_token_type_1", "needs_token_type_2"):
                    if v[col] and v[col] not in TOKENS:
                        self.error(self.files[table], line, cols.index(col) + 1, f"field {col}: {v[col]!r} is not a token kind")
        for key, line, v in self.each("costume"):
            if has("costume_name") and key not in costume_names:
                self.error(self.files["costume"], line, 1, f"costume {key} has no row in costume_name")
        if has("game_parameter"):
            param = self.rows["game_parameter"].get(1)
            if not param:
                self.error(self.files["game_parameter"], 0, 0, "row 1 (the parameters in use) is missing")
            else:
                line, v = param
                for col in ("quibster_default_costume", "tobbin_default_costume"):
                    if has("costume") and v[col] not in costumes:
                        self.ref("game_parameter", line, layout, col, v[col], "costume", "costume")
                for col in ("luckybox_normal", "luckybox_ads"):
                    if has("game_item") and v[col] not in drops:
                        self.ref("game_parameter", line, layout, col, v[col], "game_item", "drop group")
        for _, line, v in self.each("mission"):
            if v["reward_group"] and has("game_item") and v["reward_group"] not in drops:
                self.ref("mission", line, layout, "reward_group", v["reward_group"], "game_item", "drop group")
            if v["parent"] and v["parent"] not in missions:
                self.ref("mission", line, layout, "parent", v["parent"], "mission", "mission")
            if not 0 <= v["type"] <= 5:
                self.error(self.files["mission"], line, 2, f"field type: {v['type']} is not a mission type (0 to 5)")
            if v["type"] in (0, 5) and has("stage") and v["param1"] not in stages:
                self.ref("mission", line, layout, "param1", v["param1"], "stage", "stage")
            if has("local_string") and v["desc"] not in texts:
                self.ref("mission", line, layout, "desc", v["desc"], "local_string", "text key")
        for key, line, v in self.each("stage_reward"):
            if has("stage") and key not in stages:
                self.error(self.files["stage_reward"], line, 1, f"stage {key} does not exist in stage")
            if v["stage_reward"] and has("game_item") and v["stage_reward"] not in drops:
                self.ref("stage_reward", line, layout, "stage_reward", v["stage_reward"], "game_item", "drop group")
        for _, line, v in self.each("ads_reward"):
            if v["game_item_group"] and has("game_item") and v["game_item_group"] not in drops:
                self.ref("ads_reward", line, layout, "game_item_group", v["game_item_group"], "game_item", "drop group")

    def check_item_kinds(self, layout, table, column, kinds, what, only_key=None, where=None):
        if "game_item" not in self.rows or "item" not in self.rows:
            return
        cols = [c for c, _ in layout[table]]
        for key, line, v in self.each(table):
            if (only_key is not None and key != only_key) or (where and not where(v)):
                continue
            for _, gline, g in self.each("game_item"):
                if g["group_id"] != v[column] or not v[column]:
                    continue
                item = self.rows["item"].get(g["item_id"])
                if item and item[1]["type"] not in kinds:
                    self.error(self.files[table], line, cols.index(column) + 1,
                               f"field {column}: drop group {v[column]} pays item {g['item_id']} of type "
                               f"{item[1]['type']!r}, which is not {what}")

    def check_languages(self, layout):
        for table in ("local_string", "costume_name"):
            cols = [c for c, _ in layout[table]][1:1 + LANGUAGE_COLUMNS]
            for key, line, v in self.each(table):
                for i, col in enumerate(cols):
                    if not v[col].strip():
                        self.error(self.files[table], line, i + 2, f"{table} {key!r}: field {col} is empty")

    def check_clips(self, bundles_dir, layout):
        cols = [c for c, _ in layout["sound"]]
        for key, line, v in self.each("sound"):
            folder = {2: "sound_bgm", 3: "sound_voice"}.get(v["type"], "sound")
            name = v["filename"]
            path = os.path.join(bundles_dir, folder, name)
            found = os.path.isfile(path)
            if not found and "." not in os.path.basename(name) and os.path.isdir(os.path.dirname(path)):
                stem = os.path.basename(name)
                found = any(os.path.splitext(f)[0] == stem for f in os.listdir(os.path.dirname(path)))
            if not found:
                self.error(self.files["sound"], line, cols.index("filename") + 1,
                           f"sound {key!r}: clip {folder}/{name} does not exist in {bundles_dir}")

    def check_template_paths(self, resources_dir, layout):
        named = (("hero", ("rsc", "get_effect")), ("stage_reward", ("bg_filename",)), ("costume", ("filename",)))
        for table, columns in named:
            cols = [c for c, _ in layout[table]]
            for key, line, v in self.each(table):
                for col in columns:
                    path = v[col]
                    if path and not os.path.isfile(os.path.join(resources_dir, path + ".json")):
                        self.error(self.files[table], line, cols.index(col) + 1,
                                   f"{table} {key}: field {col}: no template Resources/{path}.json")

    def check_code_keys(self, src_dir):
        texts = self.rows.get("local_string")
        if texts is None:
            return
        pattern = re.compile(r'LocalString::(?:Instance\(\)->)?Get\(\s*"((?:[^"\\]|\\.)*)"\s*\)')
        for dirpath, dirnames, filenames in os.walk(src_dir):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, fn)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        for m in pattern.finditer(text):
                            key = m.group(1)
                            if key not in texts:
                                self.error(path, number, m.start(1) + 1, f"text key {key!r} does not exist in local_string")

    def check_template_keys(self, resources_dir):
        """Every UILocalizeText key in an object template exists in local_string."""
        texts = self.rows.get("local_string")
        if texts is None or not os.path.isdir(resources_dir):
            return

        def walk(node, where, path):
            if not isinstance(node, dict):
                return
            where = f"{where}/{node.get('name', '?')}"
            for comp in node.get("components", []):
                if isinstance(comp, dict) and comp.get("type") == "UILocalizeText":
                    key = comp.get("key")
                    if not isinstance(key, str) or key not in texts:
                        self.error(path, 0, 0, f"{where}: UILocalizeText key {key!r} does not exist in local_string")
            for child in node.get("children", []):
                walk(child, where, path)

        for dirpath, dirnames, filenames in os.walk(resources_dir):
            dirnames.sort()
            for fn in sorted(filenames):
                if fn.endswith(".json"):
                    path = os.path.join(dirpath, fn)
                    try:
                        with open(path, encoding="utf-8") as f:
                            walk(json.load(f), "", path)
                    except (OSError, ValueError):
                        continue  # unreadable templates are the game's --validate to report

def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.getcwd(), help="repository root (default: the current folder)")
    ap.add_argument("--tables", help="table folder (default: ROOT/assets/Bundles/Tables)")
    ap.add_argument("--src", help="C++ sources to scan for text keys (default: ROOT/src)")
    ap.add_argument("--layouts", help="row types (default: ROOT/src/data)")
    ap.add_argument("--bundles", help="bundle sources holding the clips (default: the folder above --tables)")
    ap.add_argument("--resources", help="built-in resources: the object templates to scan for text keys and that the tables name (default: Resources beside the bundle sources)")
    ap.add_argument("--skip-clips", action="store_true", help="do not look for the sound table's clips")
    ap.add_argument("--skip-templates", action="store_true", help="do not look for the templates the tables name")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    tables_dir = args.tables or os.path.join(root, "assets", "Bundles", "Tables")
    src_dir = args.src or os.path.join(root, "src")
    layouts = read_layouts(args.layouts or os.path.join(root, "src", "data"), REGISTERED)

    checker = Checker(root, tables_dir)
    for table in REGISTERED:
        checker.load(table, layouts[table])
    checker.check_references(layouts)
    checker.check_languages(layouts)
    checker.check_code_keys(src_dir)
    resources = args.resources or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(tables_dir))), "Resources")
    checker.check_template_keys(resources)
    if not args.skip_clips:
        checker.check_clips(args.bundles or os.path.dirname(os.path.abspath(tables_dir)), layouts)
    if not args.skip_templates:
        checker.check_template_paths(resources, layouts)

    for e in checker.errors:
        print(e)
    rows = sum(len(r) for r in checker.rows.values())
    if checker.errors:
        print(f"check: {len(checker.errors)} errors in {tables_dir}", file=sys.stderr)
        return 1
    print(f"check: {len(REGISTERED)} tables, {rows} rows: no errors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
