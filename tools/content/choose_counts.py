#!/usr/bin/env python3
"""Choose the raw exam counts behind the kanji table (tools/content/kanji_counts.tsv).

The counts stand for occurrences in past exams, split into the listening section
(L), the written word questions (W) and the written sentence questions (S). They
have to look like real exam statistics and at the same time give the table its
fixed shape: the telling rows, the class ranges, the number of kanji seen in each
section, the rows whose rounded total equals the sum of the rounded section
scores, and the head and tail of the three category lists, whose tie order comes
out of the program's own quicksort. This script finds such counts in five steps:

1. pick the 582 kanji (every term keeps a kanji; the rarest extra ones go) and
   rank them by everyday frequency and by the importance points of their terms;
2. give every rank an overall count from a falling frequency profile (TOTALS);
3. give the word questions their counts: vocabulary kanji first, then counts
   wander between kanji (seldom towards unlikely ones) until the quicksort
   puts the word list's head and tail in place;
4. split the rest of each count between listening and sentences, near what the
   kanji's character suggests (spoken words lean to listening), with a search
   that meets the exact figures;
5. exchange rows of equal overall and word counts (their order is free) until
   the listening and sentence lists end right; the kanji move with their counts.

The result is deterministic for a given seed. gen_kanji.py checks every rule again.

    choose_counts.py [--terms TSV] [--out TSV] [--seed N]
"""
import argparse
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_kanji as gk  # noqa: E402

# Everyday frequency of simplified characters, most frequent first, in three
# rough tiers. Only the order matters, and only roughly.
FREQ_TIERS = (
    "的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你吗呢吧对生能而子那得于着下自之年过发后"
    "作里用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还进好小部其些主样理心她本前开但因只"
    "从想实日军者意无力它与长把机十民第公此已工使情明性知全三又关点正业外将两高间由问很最重并物手应战向"
    "头文体政美相见被利什二等产或新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声"
    "提立及比员解水名真论处走义各入几口认条平系气题活尔更别打女变四神总何电数安少报才结反受目太量再感建"
    "务做接必场件计管期市直德资命山金指克许统区保至队形社便空决治展马科司五基眼书非则听白却界达光放强即"
    "像难且权思王象完设式色路记南品住告类求据程北边死张该交规万取拉格望觉术领共确传师观清今切院让识候带"
    "导争运笑飞风步改收根干造言联持组每济车亲极林服快办议往元英士证近失转夫令准布始怎存未远叫台单影具"
    "罗字爱击流备兵连调深商算质团集百需价花党华城石级整府离况亚请技际约示复病息究线似官火断精满支视消越"
    "器容照须九增研写称企八功包片史委乎查轻易早曾除农找装广显阿李标谈吃图念六引历首医局突专费号尽另"
    "周较注语仅考落青随选列武红响虽推势参希古众构房半节土投某案黑维革划敌致陈律足态护七兴派孩验责营星够"
    "章音跟志底站严巴例防族供效续施留讲型料终答紧黄绝奇察母京段依批群项故按河米围江织害斗双境客纪采举杀"
    "攻父苏密低朝友诉止细愿千值仍男钱破网热助倒育属坐村帐限树球脑协刚讨船仿善洋永叶妈鱼背冷温",
    "喜校买试汉室差般毛帮画班停货卖闻普旁读脸甚夜久晚错谢欢迎朋介急贵块词忘礼短危附油钟虑警束份板丽戏午"
    "哥姐弟妹爸奶爷孙岁杯茶饭菜汤肉鸡蛋苹香蕉瓜盐酒啤咖啡牛羊猪狗猫鸟虫草睡醒洗澡唱歌跳舞游泳旅访练习"
    "预课典铅笔纸杂宿舍堂馆银超园泉租借送丢捡穿戴脱衣裤裙鞋帽袜套镜颜蓝绿灰紫漂亮净脏乐愉怕担累忙闲饿渴"
    "困疼冒烧咳嗽药针休床喝汽铁桌椅柜沙灯冰箱梯楼窗厨厕卧邮票寄裹踢篮排乒乓羽赛输赢曲玩具慢旧宽窄胖瘦矮"
    "帅聪闹简殊怪趣概肯敢刻秒末假寒暑春夏秋冬季晴阴雨雪刮暖凉句否阳居姓险富景呼谓乱婚博检散折松彩丰睛"
    "招妻临卡剧圆翻尤静病啊哪谁您咱俩嗯喂哦嘛呀啦厅店街桥岛湖昨努宾",
    "偶绍扫宜售译惯扬障绩毕丈楚矿虎巧鼓励拳珠池晨凌迟骑邻钢琴聊宠傍糖舒搬拾糟姨垃圾葡萄饺淇淋柿熊",
)
TIER_START = (1, 700, 1400)
UNLISTED_RANK = 3000

FUNCTION = set("的了是我你他她它们这那么吗呢吧啊呀嘛哦喂在有不也都就还很得地着过把被对从和跟给让什怎哪谁咱您些")
PARTICLES = set("吗呢吧啊呀嘛哦喂嗯啦")   # heard far more than read
SPOKEN = FUNCTION | set("一来去说好看想要会能没个几多少再又才只已别太真最比更每啦嗯俩")

# Core vocabulary kanji: word questions come back to them again and again.
VOCABULARY = set("学生车电钱工作话视脑机票书课习题语汉字词医院校师朋友饭菜茶水买卖时间天年月日")

# ckeys 1..16 and their counts (L, W, S): the head of the table is fixed by the
# telling rows and the heads of the listening and sentence lists.
HEAD = "的了是我不你一他在有这个么们来要"
HEAD_COUNTS = [
    (155, 0, 64), (82, 0, 40), (45, 3, 50), (70, 0, 18), (48, 2, 24), (37, 0, 30), (27, 5, 35), (54, 0, 12),
    (42, 1, 17), (40, 0, 19), (30, 1, 22), (33, 1, 14), (30, 0, 17), (24, 2, 20), (28, 1, 17), (21, 0, 25),
]
LAST_CHAR = "熊"
LAST_COUNTS = (1, 0, 0)

# Word-question counts of the head of the word list; the tie order inside these
# groups is left to the shuffle. Row 3 (是) has 3 of its own.
W_FIXED = {43: 7, 65: 5, 59: 5, 208: 5, 197: 5, 177: 5, 7: 5, 182: 4, 51: 4, 25: 3}
# Below the list heads every other kanji stays under them: listen < 33, sentence <= 18, word <= 2.
L_CAP, S_CAP, W_CAP = 32, 18, 2
IMPOSSIBLE_L = {22, 23}            # scores 100 and 105 fall between classes 8 and 9

# How many kanji below the head have each overall count: a long tail of kanji
# seen once or twice, thinning out towards the common ones. Every kanji down to
# rank 208 needs at least 5 (the word list's head reaches that far).
TOTALS = {1: 190, 2: 86, 3: 58, 4: 40, 5: 41, 6: 31, 7: 23, 8: 18, 9: 14, 10: 11, 11: 9, 12: 7, 13: 6,
          14: 5, 15: 4, 16: 4, 17: 3, 18: 3, 19: 2, 20: 2, 21: 1, 23: 1, 25: 1, 27: 1, 29: 1, 32: 1,
          35: 1, 38: 1, 41: 1}


def freq_rank():
    rank = {}
    for start, tier in zip(TIER_START, FREQ_TIERS):
        fresh = [ch for ch in dict.fromkeys(tier) if ch not in rank]
        rank.update((ch, start + i) for i, ch in enumerate(fresh))
    return rank


def read_points(path):
    points = {}
    for f in gk.read_tsv(path, "tkey\twritten")[:gk.TERM_COUNT]:
        try:
            points[int(f[0])] = int(f[4].strip() or 0)
        except (IndexError, ValueError):
            points[int(f[0])] = 0
    return points


def plausibility(where, points):
    """Lower is more frequent: everyday rank against the weight of the kanji's terms."""
    rank = freq_rank()
    return {ch: 0.8 * math.log(rank.get(ch, UNLISTED_RANK)) - 0.5 * math.log(sum(points[k] for k in keys) + 20)
            for ch, keys in where.items()}


def select(where, key):
    """The 582 table kanji: drop the least plausible ones whose terms keep another kanji."""
    def tk(ch):
        return ",".join(map(str, where[ch]))
    must_go = {ch for ch, keys in where.items()
               if len(keys) > gk.MAX_TERMS or len(tk(ch)) > gk.LONGEST_TKEYS}
    longest = [ch for ch in where if ch not in must_go and len(tk(ch)) == gk.LONGEST_TKEYS
               and len(where[ch]) == gk.MAX_TERMS]
    if not longest:
        sys.exit(f"choose_counts: no kanji has {gk.MAX_TERMS} terms and a {gk.LONGEST_TKEYS}-character key list")
    keep = set(HEAD) | {LAST_CHAR, min(longest, key=key.get)}
    missing = keep - (set(where) - must_go)
    if missing:
        sys.exit(f"choose_counts: the terms lack {''.join(sorted(missing))} (or give it too many terms)")
    chosen = set(where) - must_go
    holders = {}
    for ch in chosen:
        for k in where[ch]:
            holders[k] = holders.get(k, 0) + 1
    bare = sorted(set(range(1, gk.TERM_COUNT + 1)) - set(holders))
    if bare:
        sys.exit(f"choose_counts: terms {bare} keep no kanji once the over-long ones go")
    for ch in sorted(chosen - keep, key=lambda c: (-key[c], c)):
        if len(chosen) == gk.KANJI:
            break
        if all(holders[k] > 1 for k in where[ch]):
            chosen.discard(ch)
            for k in where[ch]:
                holders[k] -= 1
    if len(chosen) != gk.KANJI:
        sys.exit(f"choose_counts: {len(chosen)} kanji left, want {gk.KANJI}")
    return chosen


def totals_by_rank():
    """Overall count of every rank from 17 down, largest first."""
    seq = [t for t in sorted(TOTALS, reverse=True) for _ in range(TOTALS[t])]
    if len(seq) != gk.KANJI - len(HEAD):
        sys.exit(f"choose_counts: TOTALS covers {len(seq)} ranks, want {gk.KANJI - len(HEAD)}")
    return dict(enumerate(seq, len(HEAD) + 1))


def endpoint_counts(field):
    """Counts whose scores are the ends of the class ranges of one field."""
    want = {v for rng in gk.CLASS_RANGES[field] if rng for v in rng}
    return {n for n in range(0, 400) if gk.score(n) in want and n > 0}


def surprise(k, lam):
    """Negative log-likelihood of count k under a Poisson law of mean lam."""
    lam = max(lam, 0.05)
    return lam - k * math.log(lam) + math.lgamma(k + 1)


class Design:
    def __init__(self, chars, where, rng):
        self.rng = rng
        self.where = where
        self.n = gk.KANJI
        self.char = [None] + chars              # ckey -> kanji
        self.T = [None] * (self.n + 1)
        self.W = [None] * (self.n + 1)
        self.trip = [None] * (self.n + 1)
        self.fixed = set(range(1, len(HEAD) + 1)) | {self.n}
        for r, c in enumerate(HEAD_COUNTS, 1):
            self.trip[r] = c
        self.trip[self.n] = LAST_COUNTS
        curve = totals_by_rank()
        for r in range(1, self.n + 1):
            self.T[r] = sum(self.trip[r]) if r in self.fixed else curve[r]
            if r in self.fixed:
                self.W[r] = self.trip[r][1]
        # Rows whose counts are bound by a rule keep their place in the shuffles.
        self.rules = {}
        for r in gk.TOP10_LISTEN:
            self.rules.setdefault(r, []).append(lambda t: t[0] > 0)
        for r in gk.TOP10_WRITTEN:
            self.rules.setdefault(r, []).append(lambda t: t[1] + t[2] > 0)
        for i, t in enumerate((2, 3, 4)):
            self.rules.setdefault(gk.LISTS[t][2], []).append(lambda tr, i=i: tr[i] == 1)
        self.pinned = self.fixed | set(self.rules) | set(W_FIXED)

    def word_options(self, r):
        if r in self.fixed:
            return [self.W[r]]
        if r in W_FIXED:
            return [W_FIXED[r]]
        return [w for w in range(0, min(W_CAP, self.T[r]) + 1) if self.candidates(r, w)]

    def candidates(self, r, w):
        out = []
        for l in range(0, min(self.T[r] - w, L_CAP) + 1):
            t = (l, w, self.T[r] - w - l)
            if l not in IMPOSSIBLE_L and t[2] <= S_CAP and all(rule(t) for rule in self.rules.get(r, [])):
                out.append(t)
        return out

    # -- the split after the kanji's character
    def ideal(self, r):
        """Expected (L, W, S) of a rank's kanji. Word questions ask for vocabulary: a
        content kanji with many terms turns up in several, and a rare one is often seen
        in a word question and nowhere else. Function words lean to listening."""
        ch, T = self.char[r], self.T[r]
        if ch in FUNCTION:
            w = 0.0
        elif ch in VOCABULARY:
            w = min(2.0, 1.2 + 0.1 * len(self.where[ch]), T / 2)
        elif T <= 2:
            w = 0.7
        elif T <= 5:
            w = 0.5 + 0.1 * len(self.where[ch])
        else:
            w = min(2.0, 0.6 + 0.15 * len(self.where[ch]))
        q = 0.8 if ch in PARTICLES else 0.62 if ch in SPOKEN else 0.5
        return (T - w) * q, w, (T - w) * (1 - q)

    def cost(self, r, t):
        """Unlikeliness of counts t for rank r: Poisson, around the expected counts."""
        return sum(surprise(k, lam) for k, lam in zip(t, self.ideal(r)))

    def category(self, t):
        if t == 3:
            flat = [(r, 0, 0, gk.score(self.W[r]), 0) for r in range(1, self.n + 1)]
        else:
            flat = [(r, 0, *(gk.score(x) for x in self.trip[r])) for r in range(1, self.n + 1)]
        return gk.category_list(flat, t)

    def list_grade(self, t):
        """How far list t is right: the length of its leading run of the wanted head, and
        whether its last kanji is the wanted one."""
        got = self.category(t)
        head, last = gk.LISTS[t][1], gk.LISTS[t][2]
        run = next((i for i, (a, b) in enumerate(zip(got, head)) if a != b), len(head))
        return run, got[-1] == last

    def choose_words(self, limit=200000, warmth=0.6):
        """The word-question column: the most vocabulary-like kanji get counts, then counts
        wander between kanji (rarely to unlikely ones) until the word list is right."""
        free = [r for r in range(1, self.n + 1) if len(self.word_options(r)) > 1]
        for r in range(1, self.n + 1):
            if r not in free:
                self.W[r] = self.word_options(r)[0]
        want = 308 - sum(1 for r in range(1, self.n + 1) if r not in free and self.W[r])
        wi = {r: self.ideal(r)[1] for r in free}
        ranked = sorted(free, key=lambda r: (-wi[r], r))
        for i, r in enumerate(ranked):
            opts = self.word_options(r)
            self.W[r] = 0 if i >= want or 1 not in opts else (2 if wi[r] >= 1.4 and 2 in opts else 1)
        opts = {r: set(self.word_options(r)) for r in free}
        for r in free:   # core vocabulary never drops out of the word questions
            if self.char[r] in VOCABULARY and self.W[r]:
                opts[r].discard(0)
        run, end = self.list_grade(3)
        for step in range(limit):
            if run == 10 and end:
                return step
            while True:
                a, b = self.rng.sample(free, 2)
                wa, wb = self.W[a], self.W[b]
                if wa != wb and wa in opts[b] and wb in opts[a]:
                    break
            loss = (surprise(wb, wi[a]) + surprise(wa, wi[b]) - surprise(wa, wi[a]) - surprise(wb, wi[b]))
            if loss > 0 and self.rng.random() >= math.exp(-loss / warmth):
                continue
            self.W[a], self.W[b] = wb, wa
            new_run, new_end = self.list_grade(3)
            # A right head is kept once found: exchanges low in the table rarely move it.
            if run == 10 and new_run < 10:
                self.W[a], self.W[b] = wa, wb
            else:
                run, end = new_run, new_end
        sys.exit("choose_counts: the word list did not come right")

    def split(self, iterations=300000):
        """Split what is left of each total between listening and sentences, meeting the
        exact section and sum-rule figures while staying near the ideal splits."""
        cands = {}
        for r in range(1, self.n + 1):
            if r not in self.fixed:
                cands[r] = self.candidates(r, self.W[r])
                if not cands[r]:
                    sys.exit(f"choose_counts: no counts fit rank {r} (total {self.T[r]}, word {self.W[r]})")
                self.trip[r] = min(cands[r], key=lambda t: (self.cost(r, t), t))
        targets = {"L": 352, "W": 308, "S": 354, "eq": gk.SUM_ROWS}
        ends = {0: endpoint_counts("listen"), 1: endpoint_counts("readWord"), 2: endpoint_counts("readSentence")}
        seen = {i: {} for i in range(3)}
        tally = {"L": 0, "W": 0, "S": 0, "eq": 0}

        def add(t, sign):
            for i, name in enumerate("LWS"):
                if t[i]:
                    tally[name] += sign
                seen[i][t[i]] = seen[i].get(t[i], 0) + sign
            if sum(map(gk.score, t)) == gk.score(sum(t)):
                tally["eq"] += sign

        def distance():
            d = sum(abs(tally[k] - v) for k, v in targets.items())
            return d + sum(1 for i in range(3) for v in ends[i] if not seen[i].get(v))

        for r in range(1, self.n + 1):
            add(self.trip[r], 1)
        rows = sorted(r for r in cands if len(cands[r]) > 1)
        cur = distance()
        for it in range(iterations):
            r = self.rng.choice(rows)
            new = self.rng.choice(cands[r])
            old = self.trip[r]
            if new == old:
                continue
            add(old, -1)
            add(new, 1)
            d = distance()
            # The figures start as soft wishes and harden, so that early on a kanji can
            # give up a count that a likelier kanji then takes over.
            done = it / iterations
            delta = (1 + 39 * done * done) * (d - cur) + self.cost(r, new) - self.cost(r, old)
            temp = 0.8 * (1 - done) + 1e-3
            if delta <= 0 or self.rng.random() < math.exp(-delta / temp):
                self.trip[r] = new
                cur = d
            else:
                add(new, -1)
                add(old, 1)
        if cur:
            sys.exit(f"choose_counts: the split search ended {cur} away from the figures {tally}")

    def shuffle(self, limit=300000):
        """Exchange rows of one total and one word count (their order is free) until the
        listening and sentence lists end right; the kanji move with their counts."""
        groups = {}
        for r in range(1, self.n + 1):
            if r not in self.pinned:
                groups.setdefault((self.T[r], self.W[r]), []).append(r)
        pairs = [(x, y) for g in groups.values() for i, x in enumerate(g) for y in g[i + 1:]
                 if self.trip[x] != self.trip[y]]
        for step in range(limit):
            if all(self.list_grade(t) == (10, True) for t in (2, 4)):
                return step
            x, y = self.rng.choice(pairs)
            self.trip[x], self.trip[y] = self.trip[y], self.trip[x]
            self.char[x], self.char[y] = self.char[y], self.char[x]
        sys.exit("choose_counts: the listening and sentence lists did not end right")


def order_chars(chosen, where, key):
    head = list(HEAD)
    rest = sorted(chosen - set(head) - {LAST_CHAR}, key=lambda c: (key[c], c))
    chars = head + rest + [LAST_CHAR]
    # Vocabulary kanji (many terms, not function words) lead the word questions:
    # move the best of them near each row that heads the word list or the
    # written TOP10, and a kanji with little listening to the listening tail.
    wordy = sorted(set(W_FIXED) | set(gk.TOP10_WRITTEN) | {gk.LISTS[2][2]})
    taken = set(range(1, len(head) + 1)) | {len(chars)}
    for r in wordy:
        if r in taken:
            continue
        window = [p for p in range(max(len(head) + 1, r - 12), min(len(chars) - 1, r + 12) + 1)
                  if p not in taken]
        best = max(window, key=lambda p: (chars[p - 1] not in FUNCTION, len(where[chars[p - 1]]), -abs(p - r)))
        chars[r - 1], chars[best - 1] = chars[best - 1], chars[r - 1]
        taken.add(r)
    return chars


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--terms", default=gk.TERMS)
    ap.add_argument("--out", default=gk.COUNTS)
    ap.add_argument("--seed", type=int, default=20031116)
    args = ap.parse_args(argv)
    rng = random.Random(args.seed)
    terms = gk.read_terms(args.terms)
    where = gk.related_terms(terms)
    key = plausibility(where, read_points(args.terms))
    chosen = select(where, key)
    design = Design(order_chars(chosen, where, key), where, rng)
    steps = design.choose_words()
    print(f"word list right after {steps} exchanges", file=sys.stderr)
    design.split()
    steps = design.shuffle()
    print(f"listening and sentence lists right after {steps} exchanges", file=sys.stderr)
    lines = [gk.COUNTS_HEADER] + [f"{design.char[r]}\t{l}\t{w}\t{s}" for r, (l, w, s) in
                                  ((r, design.trip[r]) for r in range(1, gk.KANJI + 1))]
    Path(args.out).write_text("\n".join(lines) + "\n", encoding="utf-8")
    try:
        report = gk.build(terms, gk.read_counts(args.out))[1]
    except gk.RuleError as e:
        print(f"choose_counts: the counts break a rule: {e}", file=sys.stderr)
        return 1
    print("\n".join(report))
    return 0


if __name__ == "__main__":
    sys.exit(main())
