#!/usr/bin/env python3
"""Check assets/content/terms.tsv, the built-in term table.

Usage: python3 tools/content/check_terms.py [path/to/terms.tsv] [--summary]

Exits 0 when every rule holds, 1 (with one line per broken rule) otherwise.
The kanji table is derived from this file, so the rules about which
characters occur in which terms are checked here as well.
Standard library only.
"""

import collections
import re
import sys
from pathlib import Path

DEFAULT_PATH = Path(__file__).resolve().parents[2] / "assets" / "content" / "terms.tsv"

HEADER = ["tkey", "written", "pinyin", "japanese", "point", "genre"]
TERM_COUNT = 517

CHAR_COUNT_DIST = {1: 55, 2: 383, 3: 64, 4: 15}
GENRE_DIST = {0: 233, 1: 54, 2: 56, 3: 30, 4: 38, 5: 35, 6: 10, 7: 61}
ERHUA_TERMS = 14
DIGIT_MISMATCH = (75, 85)        # terms whose tone-digit count differs from charCount
GLOSSED = (70, 80)               # terms whose Japanese carries a "(...)" gloss
JAPANESE_LEN = (1, 28)
POINT_RANGE = (7, 1000)

# (tkey, written, pinyin, japanese, point, genre)
TELLING_ROWS = [
    (1, "安静", "an1jing4", "静か", "7 ", "0"),
    (2, "以后", "yi3hou4", "～のあと(以後)", "84 ", "7"),
    (3, "意思", "yi4si", "意味・考え・気持ち", "109 ", "0"),
    (517, "卖", "mai4", "売る(sell)", "7 ", "3"),
]

# written -> pinyin pairs that have to be there
REQUIRED_TERMS = {
    "学校": "xue2xiao4", "旅行": "lv3xing2", "考虑": "kao3lv4", "玩儿": "wan2r",
    "一点儿": "yi4dian3r", "里": "li", "吗": "ma", "女": "nv3",
    "北京": "Bei3jing1", "上海": "Shang4hai3", "美国": "Mei3guo2", "长城": "Chang2cheng2",
    "做": "zuo4", "坐": "zuo4",
}

# Only these terms may start with a capital: place and country names and
# the names of languages are proper nouns in pinyin orthography.
PROPER_NOUNS = {"北京", "上海", "美国", "长城", "中国", "日本", "汉语", "英语", "日语"}

# The quiz must never offer the same text twice in one question, so shared
# translations are kept to these four, two terms each.
SHARED_JAPANESE = {"すぐに": 2, "起きる": 2, "故障する": 2, "美しい": 2}

# The kanji table lists these characters with exactly these terms.
PINNED_CHARS = {
    "的": [30, 31, 432],
    "了": [230, 319],
    "是": [66, 298, 400, 503],
    "熊": [373],
}
PINNED_TERMS = {373: ("熊猫", "xiong2mao1", "パンダ", {"0", "6"})}

MIN_DISTINCT_CHARS = 610
MAX_TERMS_PER_CHAR = 13
MAX_TKEYS_LEN = 49
# Every erhua term is written with 儿, so it sits in more terms than a kanji
# row may list; the kanji table leaves it out.
TKEYS_EXEMPT = {"儿"}

# Spoken characters the kanji table shows at its top.
COMMON_CHARS = (
    "我你他不一在有这个人么们来去说好要就到没会很上那大吗呢吧什怎样看想能"
    "时天年家学生中国字车电钱买"
)

# Traditional forms that have a different simplified form; a written form
# containing one was typed with the wrong character set.
TRADITIONAL = set(
    "們這個說學買賣東車電錢時國開關門問間書見話語讀寫飯館點兒會來對過還進遠邊"
    "長歲幾麼樣氣雙號機場後裡爲為無與醫療經濟員圖視聽辦檢現發誌報紙紅綠燈銀鐘"
    "錶麵條雞魚鳥馬媽爺孫親愛熱涼難歡覺認識詞記錯請謝讓誰課試題業習練復預師動"
    "運協園廳廚處傳貨價購燒藥鄰鐵係")

# Standard Putonghua syllables, with v for ü.
SYLLABLES = set("""
a ai an ang ao
ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu
pa pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu
ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu
fa fan fang fei fen feng fo fou fu
da dai dan dang dao de dei den deng di dia dian diao die ding diu dong dou du duan dui dun duo
ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo
na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan nuo nv nve
la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu lo long lou lu luan lun luo lv lve
ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo
ka kai kan kang kao ke kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo
ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo
ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun
qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun
xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun
zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo
cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui chun chuo
sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo
ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo
za zai zan zang zao ze zei zen zeng zi zong zou zu zuan zui zun zuo
ca cai can cang cao ce cen ceng ci cong cou cu cuan cui cun cuo
sa sai san sang sao se sen seng si song sou su suan sui sun suo
e ei en eng er o ou
wa wai wan wang wei wen weng wo wu
ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun
""".split())

HAN = re.compile(r"^[\u4e00-\u9fff]+$")
PINYIN_CHARS = re.compile(r"^[A-Za-z][a-z1-4]*$")
POINT = re.compile(r"^([1-9][0-9]*) $")
TONE_DIGITS = re.compile(r"[1-4]")


def segment(pinyin, n_chars, erhua):
    """Split pinyin into one (syllable, tone) pair per character, or None.

    tone is 1..4, or 0 for a neutral syllable; an erhua "r" is the syllable
    of its 儿 and carries no tone.
    """
    text = pinyin.lower()
    tail = []
    if erhua:
        text = text[:-1]
        tail = [("r", 0)]
        n_chars -= 1
    # Longest-first search, so "xian1" is not read as "xi" + "an1"; tones
    # make the split unique for every toned syllable, neutral ones are
    # settled by the character count.
    memo = {}

    def walk(pos, left):
        if pos == len(text):
            return [] if left == 0 else None
        if left == 0:
            return None
        key = (pos, left)
        if key in memo:
            return memo[key]
        result = None
        for end in range(min(len(text), pos + 6), pos, -1):
            syl = text[pos:end]
            if syl not in SYLLABLES:
                continue
            if end < len(text) and text[end] in "1234":
                rest = walk(end + 1, left - 1)
                if rest is not None:
                    result = [(syl, int(text[end]))] + rest
                    break
            else:
                rest = walk(end, left - 1)
                if rest is not None:
                    result = [(syl, 0)] + rest
                    break
        memo[key] = result
        return result

    found = walk(0, n_chars)
    return None if found is None else found + tail


def sandhi_problem(written, sylls):
    """Return a message when 一 or 不 does not carry the tone actually spoken."""
    for i, ch in enumerate(written):
        if ch not in "一不":
            continue
        syl, tone = sylls[i]
        nxt = sylls[i + 1][1] if i + 1 < len(sylls) else None
        if ch == "一":
            if syl != "yi":
                return f"一 read as {syl!r}"
            if nxt is None or (i > 0 and written[i - 1] == "第"):
                want = {1}                      # alone, at the end, ordinal
            elif nxt == 4:
                want = {2}
            elif nxt in (1, 2, 3):
                want = {4}
            else:
                return "一 before a neutral syllable: tone cannot be decided"
        else:
            if syl != "bu":
                return f"不 read as {syl!r}"
            if nxt is None:
                want = {4}
            elif nxt == 4:
                want = {2}
            else:
                want = {4}
            if 0 < i < len(written) - 1:
                want = want | {0}               # 对不起, 差不多: light 不 inside a word
        if tone not in want:
            spoken = "/".join(f"{syl}{t}" if t else syl for t in sorted(want))
            return f"{ch} should be {spoken} here"
    return None


class Checker:
    def __init__(self, path):
        self.path = Path(path)
        self.errors = []
        self.rows = []

    def fail(self, msg):
        self.errors.append(msg)

    def load(self):
        raw = self.path.read_bytes()
        if raw.startswith(b"\xef\xbb\xbf"):
            self.fail("file starts with a byte-order mark")
            raw = raw[3:]
        if b"\r" in raw:
            self.fail("file contains CR characters; LF line ends only")
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as exc:
            self.fail(f"not UTF-8: {exc}")
            return False
        if not text.endswith("\n"):
            self.fail("last line has no LF")
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        if not lines or lines[0].split("\t") != HEADER:
            self.fail(f"header must be {chr(9).join(HEADER)!r}")
            return False
        if len(lines) - 1 != TERM_COUNT:
            self.fail(f"{len(lines) - 1} data rows, want {TERM_COUNT}")
        for n, line in enumerate(lines[1:], start=1):
            fields = line.split("\t")
            if len(fields) != len(HEADER):
                self.fail(f"row {n}: {len(fields)} fields, want {len(HEADER)}")
                continue
            self.rows.append(dict(zip(HEADER, fields)))
        return len(self.rows) == TERM_COUNT

    def check_rows(self):
        for n, r in enumerate(self.rows, start=1):
            where = f"row {n} ({r['written']})"
            if r["tkey"] != str(n):
                self.fail(f"{where}: tkey {r['tkey']!r}, want {n}")
            w = r["written"]
            if not HAN.match(w) or not 1 <= len(w) <= 4:
                self.fail(f"{where}: written must be 1-4 Chinese characters")
            bad = sorted(set(w) & TRADITIONAL)
            if bad:
                self.fail(f"{where}: traditional characters {''.join(bad)}")
            self.check_pinyin(where, w, r["pinyin"])
            self.check_japanese(where, r["japanese"])
            m = POINT.match(r["point"])
            if not m or not POINT_RANGE[0] <= int(m.group(1)) <= POINT_RANGE[1]:
                self.fail(f"{where}: point {r['point']!r} is not "
                          f"'{POINT_RANGE[0]} '..'{POINT_RANGE[1]} ' (digits and one space)")
            if r["genre"] not in {str(g) for g in GENRE_DIST}:
                self.fail(f"{where}: genre {r['genre']!r} not 0..7")

    def check_pinyin(self, where, written, py):
        if not PINYIN_CHARS.match(py) or re.search(r"[1-4]{2}", py):
            self.fail(f"{where}: pinyin {py!r} has characters outside a-z/1-4 "
                      "or misplaced digits")
            return
        if py[0].isupper() and written not in PROPER_NOUNS:
            self.fail(f"{where}: capitalised pinyin {py!r} on a term that is no proper noun")
        if written in PROPER_NOUNS and not py[0].isupper():
            self.fail(f"{where}: proper noun {py!r} must start with a capital")
        erhua = bool(re.search(r"[1-4]r$", py))
        ends_er = len(written) > 1 and written.endswith("儿")
        if erhua != ends_er:
            self.fail(f"{where}: erhua 'r' must go exactly with a final 儿")
        sylls = segment(py, len(written), erhua)
        if sylls is None:
            self.fail(f"{where}: {py!r} is not {len(written)} valid syllables")
            return
        problem = sandhi_problem(written, sylls)
        if problem:
            self.fail(f"{where}: {problem}")

    def check_japanese(self, where, jp):
        if not JAPANESE_LEN[0] <= len(jp) <= JAPANESE_LEN[1]:
            self.fail(f"{where}: japanese {jp!r} has {len(jp)} characters")
        if jp != jp.strip() or "\u3000" in jp:
            self.fail(f"{where}: japanese {jp!r} has stray spaces")
        if "~" in jp or "\u301c" in jp:
            self.fail(f"{where}: the slot mark is the full-width tilde U+FF5E")
        if "（" in jp or "）" in jp:
            self.fail(f"{where}: parentheses are ASCII")
        depth = 0
        for c in jp:
            depth += (c == "(") - (c == ")")
            if depth not in (0, 1):
                break
        if depth != 0:
            self.fail(f"{where}: unbalanced parentheses in {jp!r}")

    def check_table(self):
        rows = self.rows
        written = [r["written"] for r in rows]

        dup = [w for w, c in collections.Counter(written).items() if c > 1]
        if dup:
            self.fail(f"written forms occur twice: {' '.join(dup)}")

        dist = collections.Counter(len(w) for w in written)
        if dict(dist) != CHAR_COUNT_DIST:
            self.fail(f"charCount distribution {dict(sorted(dist.items()))}, want {CHAR_COUNT_DIST}")
        gdist = collections.Counter(int(r["genre"]) for r in rows if r["genre"].isdigit())
        if dict(gdist) != GENRE_DIST:
            self.fail(f"genre distribution {dict(sorted(gdist.items()))}, want {GENRE_DIST}")

        erhua = sum(1 for r in rows if re.search(r"[1-4]r$", r["pinyin"]))
        if erhua != ERHUA_TERMS:
            self.fail(f"{erhua} erhua terms, want {ERHUA_TERMS}")
        mismatch = sum(1 for r in rows
                       if len(TONE_DIGITS.findall(r["pinyin"])) != len(r["written"]))
        if not DIGIT_MISMATCH[0] <= mismatch <= DIGIT_MISMATCH[1]:
            self.fail(f"{mismatch} terms have a tone-digit count unlike their charCount, "
                      f"want {DIGIT_MISMATCH[0]}..{DIGIT_MISMATCH[1]}")

        zuo = sorted(r["written"] for r in rows if r["pinyin"] == "zuo4")
        if zuo != sorted(["做", "坐"]):
            self.fail(f"'zuo4' belongs to {zuo}, want exactly 做 and 坐")
        by_written = {r["written"]: r for r in rows}
        for w, py in REQUIRED_TERMS.items():
            if w not in by_written:
                self.fail(f"term {w} ({py}) is missing")
            elif by_written[w]["pinyin"] != py:
                self.fail(f"term {w} has pinyin {by_written[w]['pinyin']!r}, want {py!r}")

        jp = collections.Counter(r["japanese"] for r in rows)
        for text, want in SHARED_JAPANESE.items():
            if jp[text] != want:
                self.fail(f"japanese {text!r} on {jp[text]} terms, want {want}")
        extra = [t for t, c in jp.items() if c > 1 and t not in SHARED_JAPANESE]
        if extra:
            self.fail(f"japanese texts repeated: {extra}")
        glossed = sum(1 for r in rows if "(" in r["japanese"])
        if not GLOSSED[0] <= glossed <= GLOSSED[1]:
            self.fail(f"{glossed} japanese texts carry a gloss, want {GLOSSED[0]}..{GLOSSED[1]}")

        points = {int(r["point"]) for r in rows if POINT.match(r["point"])}
        for p in POINT_RANGE:
            if p not in points:
                self.fail(f"no term has point {p}")

        for key, w, py, jtext, point, genre in TELLING_ROWS:
            r = rows[key - 1]
            got = (r["written"], r["pinyin"], r["japanese"], r["point"], r["genre"])
            if got != (w, py, jtext, point, genre):
                self.fail(f"row {key} is {got}, want {(w, py, jtext, point, genre)}")
        for key, (w, py, jtext, genres) in PINNED_TERMS.items():
            r = rows[key - 1]
            if (r["written"], r["pinyin"], r["japanese"]) != (w, py, jtext) or r["genre"] not in genres:
                self.fail(f"row {key} must be {w} {py} {jtext} (genre {'/'.join(sorted(genres))})")

    def check_chars(self):
        keys = collections.defaultdict(list)
        for n, r in enumerate(self.rows, start=1):
            for c in dict.fromkeys(r["written"]):
                keys[c].append(n)
        self.char_keys = keys
        if len(keys) < MIN_DISTINCT_CHARS:
            self.fail(f"{len(keys)} distinct characters, want at least {MIN_DISTINCT_CHARS}")
        for c, want in PINNED_CHARS.items():
            if keys.get(c, []) != want:
                self.fail(f"{c} occurs in terms {keys.get(c, [])}, want exactly {want}")
        missing = [c for c in COMMON_CHARS if c not in keys]
        if missing:
            self.fail(f"common characters in no term: {''.join(missing)}")
        full = []
        for c, ks in keys.items():
            if c in TKEYS_EXEMPT:
                continue
            joined = ",".join(map(str, ks))
            if len(ks) > MAX_TERMS_PER_CHAR:
                self.fail(f"{c} occurs in {len(ks)} terms, at most {MAX_TERMS_PER_CHAR}")
            elif len(ks) == MAX_TERMS_PER_CHAR:
                if len(joined) > MAX_TKEYS_LEN:
                    self.fail(f"{c}: key list {joined} is {len(joined)} characters, "
                              f"at most {MAX_TKEYS_LEN}")
                full.append((c, joined))
        if not any(len(j) == MAX_TKEYS_LEN for _, j in full):
            self.fail(f"no character occurs in {MAX_TERMS_PER_CHAR} terms with a "
                      f"{MAX_TKEYS_LEN}-character key list")

    def summary(self):
        rows = self.rows
        print(f"terms: {len(rows)}")
        print("charCount:", dict(sorted(collections.Counter(len(r['written']) for r in rows).items())))
        print("genre:", dict(sorted(collections.Counter(r['genre'] for r in rows).items())))
        print("erhua:", sum(1 for r in rows if re.search(r'[1-4]r$', r['pinyin'])))
        print("tone digits != charCount:",
              sum(1 for r in rows if len(TONE_DIGITS.findall(r['pinyin'])) != len(r['written'])))
        print("glossed japanese:", sum(1 for r in rows if '(' in r['japanese']))
        keys = self.char_keys
        print("distinct characters:", len(keys),
              "| in one term only:", sum(1 for k in keys.values() if len(k) == 1))
        top = sorted(keys.items(), key=lambda kv: (-len(kv[1]), kv[1]))[:8]
        for c, ks in top:
            print(f"  {c}: {len(ks)} terms  {','.join(map(str, ks))}")

    def run(self, show_summary):
        if not self.path.exists():
            self.fail(f"{self.path} not found")
            return False
        if self.load():
            self.check_rows()
            self.check_table()
            self.check_chars()
            if show_summary:
                self.summary()
        return not self.errors


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    checker = Checker(args[0] if args else DEFAULT_PATH)
    ok = checker.run("--summary" in argv)
    for msg in checker.errors:
        print(f"terms.tsv: {msg}", file=sys.stderr)
    if ok:
        print(f"{checker.path}: all checks passed")
        return 0
    print(f"{checker.path}: {len(checker.errors)} problem(s)", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
