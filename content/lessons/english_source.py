"""Source material of the English touch-typing course (QWERTY).

The course works outward from the home row: home-row groups, home-row words, the shifted home row,
capitalised words, the top row, top-row words, their shifted and capitalised forms, the bottom row
and mixed words. Each lesson lists the keys it introduces (`keys`); a lesson's drill uses only the
keys of that lesson and the lessons before it.
"""

from drillmaker import cycle_units, each_repeated, join_blocks, shuffled_units, word_list, words_of

# ---------------------------------------------------------------------------------------- lessons

HOME_ROW_WORDS = words_of("""
as all ask sad has had gas lad lag dash flag flash glass half hall lash slash shall add dad fad
fall falls flask salad alas lass gala gall jag sag ash ads asks adds dads lads flags halls glad
gash hash sash aha ha sass lags gags slag slags fads gal gals shah
""")

HOME_ROW_PHRASES = [
    "a sad lad;", "a glad dad;", "all lads ask;", "add a dash;", "a flask; a glass;", "dad has a flag;",
    "a lass had a salad;", "ask a lad;", "flash a flag;", "a glass flask;", "has dad had a salad;",
    "shall a lad ask;", "all halls; all flags;", "a gala hall;", "dad's flask;", "a lad's flag;",
    "a lass's glass;", "all dads' halls;", "a half glass;", "dash as a lad shall;",
]

SHIFT_HOME_GROUPS = [
    "ASDF :LKJ", "AAA SSS DDD FFF", "JJJ KKK LLL :::", "GGG HHH", "ASDFG :LKJH", "Aa Ss Dd Ff",
    "Jj Kk Ll ;:", "Gg Hh", "FJ DK SL A:", "\"A\" \"S\" \"D\" \"F\"",
]

CAPITAL_HOME_WORDS = words_of("""
Dad Sal Hal Ada Alf Alaska Dallas Glad Flash Flask Hall Jag Lad Salad Shall Dash Gala Hash Ask
Add All Sad Has Had Gas Lash Half Glass Flag Fall Lass
""")

CAPITAL_HOME_PHRASES = [
    "Ask Dad;", "Sal has a flask;", "Hal had a salad;", "Ada: a glad lass;", "Alaska has gas;",
    "Dallas had a gala;", "Dad asks: \"Has Hal a flask\";", "Flash a flag; Sal;",
    "Ada's dad has a hall;", "Alf had a salad; Hal had a salad;",
    "Shall Sal ask Dad;", "A lad: Hal; a lass: Ada;", "Sal's flag; Hal's flask;",
]

TOP_ROW_GROUPS = [
    "qwer poiu", "frf juj ded kik sws lol aqa ;p;", "re er ui iu", "we ew io oi", "qwer qwer poiu poiu",
    "ftf jyj ftf jyj", "qwert poiuy", "tr rt yu uy", "ty yt ty yt", "qwert yuiop", "ere iui rer uiu",
    "wow pop tot", "tip top tug", "wet pet yet",
]

TOP_ROW_WORDS = words_of("""
were type pour your quite tip top the that this they their there where what with wish while
water tower power quiet query equip euro tour ruler tired after other right light sight eight
weight freight poetry property report repeat request require write quote route outer
pretty dirty first three proper purpose paper people pepper quest queue roof proof
dear fear year gear tear wear ear hear here fire hire wire tire sire desire hour sour flour
power yet way away saw law raw jaw dew few yew hew wit quit suit fruit fresh shift drift gift
lift soft loft oft hold fold gold sold told old folk yolk joke poke spoke woke yoke
""")

TOP_ROW_PHRASES = [
    "we were here;", "they wrote a report;", "your tour is quiet;", "the tower is tall;",
    "pour the water;", "a pretty poetry paper;", "they hired four people;", "we require proof;",
    "the ruler is right;", "eight keys a day;", "keep your wrists light;", "type with a light stroke;",
    "your request is here;", "the first request;", "keep your eyes off the keys;",
    "the old folk told a joke;", "after the tour we rest;", "they left the gift there;",
    "sit up straight as you type;", "we shall repeat it;",
]

SHIFT_TOP_GROUPS = [
    "QWER POIU", "QQQ WWW EEE RRR", "PPP OOO III UUU", "TTT YYY", "QWERT POIUY", "Qq Ww Ee Rr Tt",
    "Yy Uu Ii Oo Pp", "QWERTY", "WE RE PO IU", "TY YT",
]

CAPITAL_TOP_WORDS = words_of("""
Peter Ruth Rose Walter Oslo Italy Jaipur Patiala Tokyo Quito Europe Iraq Yusuf Priya Reeta Usha
Tuesday Haridwar Jodhpur Delhi Kolkata Odisha Tripura Goa Kerala Ladakh Lakshadweep Agra Kota Udaipur Surat Guwahati
""")

CAPITAL_TOP_PHRASES = [
    "Peter flew to Delhi;", "Ruth wrote to Rose;", "Walter flew to Oslo;", "Priya left Jaipur;",
    "Yusuf left Patiala;", "Reeta saw Agra;", "Our staff is at Agra;", "They toured Kerala;",
    "Udaipur has lakes;", "Ladakh is high up;", "Goa is pretty;", "Tripura lies to the east;",
    "It is Tuesday;", "We forgot the Kota report;",
]

BOTTOM_ROW_GROUPS = [
    "zxcv /.,m", "aza sxs dcd fvf", "jmj k,k l.l ;/;", "fbf jnj fbf jnj", "bn nb vm mv", "zxcvb nm,./",
    "zz xx cc vv bb", "nn mm ,, .. //", "cvb nm, cvb nm,", "zx ./ zx ./",
]

BOTTOM_ROW_WORDS = words_of("""
can man van box zoom next mix come back black voice zone cabin name number member common
become minimum maximum zebra cozy civic vivid bench bank brave brown move moment manner
cable combine convince concern calm clamp climb climate comb crumb bomb numb vacuum venom
exam example expect extra excuse exact axle fox tax wax six mix fix vex complex annex
banner cannon noon moon navy nimble bubble nibble amaze blaze maze buzz fizz jazz
""")

BOTTOM_ROW_PHRASES = [
    "he can come back now.", "my van is black.", "the zebra ran, then came back.",
    "name the member, not the number.", "a calm voice, a brave man.", "move the box next to the bench.",
    "we can mix and match.", "the cabin is cozy.", "a common exam, a minimum mark.",
    "six boxes, one van.", "come back soon, my friend.", "the moon came over the zone.",
    "fix the cable, then climb.", "a vivid, civic banner.",
]

SHIFT_BOTTOM_GROUPS = [
    "ZXCV ?><M", "ZZZ XXX CCC VVV", "BBB NNN MMM", "<<< >>> ???", "Zz Xx Cc Vv Bb", "Nn Mm ,< .> /?",
]

CAPITAL_BOTTOM_WORDS = words_of("""
Mumbai Nagpur Chennai Bengal Vadodara Bhopal Ranchi Kanpur Mysore Nashik Varanasi Bihar Mizoram
Manipur Chandigarh Coimbatore Bikaner Bareilly Muzaffarpur Mangalore Nanded Vellore Cuttack
Zanskar Ben Mona Nikhil Meena Naveen Vinod Babu Zoya Xavier Cox Max Neha Monica
""")

CAPITAL_BOTTOM_PHRASES = [
    "Can Ben come to Mumbai?", "Is Mona in Nagpur?", "Did Naveen visit Bhopal?", "Was Zoya in Ranchi?",
    "Max drove to Mysore.", "Meena works in Chandigarh.", "Vinod is from Varanasi.",
    "Which bus goes to Nashik?", "Xavier came back from Manipur.", "Neha can type fast; can you?",
]

MIXED_WORDS = words_of("""
office clerk typing speed accuracy practice paragraph letter notice minute record file folder
register entry data number form report table column margin heading signature department section
officer public service exam board result marks chapter lesson keyboard finger posture screen
daily steady careful rhythm balance patience confidence progress success effort habit method
quickly slowly gently evenly correct mistake error check review improve measure target
""")

MIXED_SENTENCES = [
    "Keep your wrists level and let your fingers rest lightly on the home row.",
    "Look at the screen, not at your hands, and trust the position of each key.",
    "Type every word at an even pace; a steady rhythm is faster than sudden bursts.",
    "The clerk entered the data in the register and checked each number twice.",
    "Accuracy comes first, and speed follows when the movements become a habit.",
    "Please file the report in the blue folder before the office closes.",
    "A short daily practice does more good than one long session each week.",
    "When you make a mistake, do not stop; finish the line and review it later.",
    "The board will publish the result of the typing test next month.",
    "Return your fingers to the home keys after every stroke.",
    "Sit up straight, keep your feet flat on the floor and breathe calmly.",
    "Which column of the table shows the marks of each candidate?",
    "The officer signed the notice and sent a copy to every section.",
    "Quick brown foxes jump over lazy dogs, and careful typists check their work.",
]

ENGLISH_LESSONS = [
    {
        "title": "Lesson 1 — Home Row (a s d f j k l ;)",
        "keys": "asdfjkl; ",
        "drills": [join_blocks(
            each_repeated(["fff", "jjj", "ddd", "kkk", "sss", "lll", "aaa", ";;;"], 2),
            each_repeated(["fj", "dk", "sl", "a;", "jf", "kd", "ls", ";a"], 2),
            cycle_units(["asdf ;lkj", "asdf ;lkj", "fdsa jkl;", "fjdk sla;", "ffjj ddkk ssll aa;;"], 1000),
        )],
    },
    {
        "title": "Lesson 2",
        "keys": "gh",
        "drills": [join_blocks(
            each_repeated(["fgf", "jhj", "gg", "hh", "fg", "jh", "gh", "hg"], 2),
            each_repeated(["as", "all", "ask", "sad", "has", "had", "gas", "lad", "dash", "flag"], 2),
            shuffled_units(HOME_ROW_WORDS, 1100, seed=2),
        )],
    },
    {
        "title": "Lesson 3",
        "keys": "'",
        "drills": [join_blocks(
            each_repeated([";';", "dad's", "lad's", "hall's"], 2),
            shuffled_units(HOME_ROW_PHRASES, 1750, seed=3),
        )],
    },
    {
        "title": "Lesson 4",
        "keys": "ASDFGHJKL:\"",
        "drills": [join_blocks(
            cycle_units(SHIFT_HOME_GROUPS, 900),
            cycle_units(["ASDF :LKJ"], 700),
        )],
    },
    {
        "title": "Lesson 5",
        "keys": "",
        "drills": [join_blocks(
            each_repeated(CAPITAL_HOME_WORDS[:10], 2),
            shuffled_units(CAPITAL_HOME_WORDS + CAPITAL_HOME_PHRASES, 2100, seed=5),
        )],
    },
    {
        "title": "Lesson 6",
        "keys": "qwertyuiop",
        "drills": [join_blocks(
            cycle_units(["qwer poiu"], 500),
            cycle_units(TOP_ROW_GROUPS, 1500),
        )],
    },
    {
        "title": "Lesson 7",
        "keys": "",
        "drills": [join_blocks(
            each_repeated(TOP_ROW_WORDS[:12], 2),
            shuffled_units(TOP_ROW_WORDS, 2500, seed=7),
        )],
    },
    {
        "title": "Lesson 8",
        "keys": "",
        "drills": [shuffled_units(TOP_ROW_PHRASES + TOP_ROW_WORDS[:40], 3000, seed=8)],
    },
    {
        "title": "Lesson 9",
        "keys": "QWERTYUIOP",
        "drills": [join_blocks(
            cycle_units(["QWER POIU"], 600),
            cycle_units(SHIFT_TOP_GROUPS, 1600),
        )],
    },
    {
        "title": "Lesson 10",
        "keys": "",
        "drills": [shuffled_units(CAPITAL_TOP_WORDS + CAPITAL_TOP_PHRASES, 3000, seed=10)],
    },
    {
        "title": "Lesson 11",
        "keys": "zxcvbnm,./",
        "drills": [join_blocks(
            cycle_units(["zxcv /.,m"], 600),
            cycle_units(BOTTOM_ROW_GROUPS, 1600),
        )],
    },
    {
        "title": "Lesson 12",
        "keys": "",
        "drills": [join_blocks(
            each_repeated(BOTTOM_ROW_WORDS[:10], 2),
            shuffled_units(BOTTOM_ROW_WORDS + BOTTOM_ROW_PHRASES, 3000, seed=12),
        )],
    },
    {
        "title": "Lesson 13",
        "keys": "ZXCVBNM<>?",
        "drills": [join_blocks(
            cycle_units(SHIFT_BOTTOM_GROUPS, 800),
            shuffled_units(CAPITAL_BOTTOM_WORDS + CAPITAL_BOTTOM_PHRASES, 2200, seed=13),
        )],
    },
    {
        "title": "Lesson 14",
        "keys": "",
        "drills": [shuffled_units(MIXED_WORDS, 4200, seed=14)],
    },
    {
        "title": "Lesson 15",
        "keys": "",
        "drills": [shuffled_units(MIXED_SENTENCES, 4960, seed=15)],
    },
]

# -------------------------------------------------------------------------------------- word sets
# Each list is written in teaching order; a set longer than its list goes round the list again in
# a shuffled order.

ENGLISH_WORD_SETS = [
    ("Word Set 16", 126, """
cat dog sun run walk talk book desk pen cup tea milk bread rice home room door wall road bus car
train shop bag box hat shoe shirt coat bed lamp fan clock phone paper chair table fork spoon plate
bowl glass water juice fruit apple mango banana grape lemon salt sugar egg fish soup cake bell ball
game play jump sing read write draw swim sleep wake eat drink cook wash clean open close push pull
give take make keep find lose come go sit stand look see hear touch feel help call send bring carry
hold move stop start wait hope like love want need know think learn teach ask tell say show try use
buy sell pay work rest day night week month year today morning evening noon hour time early late
"""),
    ("Word Set 17", 140, """
mother father sister brother son daughter uncle aunt cousin friend neighbour baby child boy girl man
woman teacher student doctor nurse farmer driver tailor clerk officer manager police soldier pilot
lawyer judge worker leader guest host family village town city street market school college office
hospital bank station airport temple church mosque park garden river lake hill field farm forest
beach island bridge tower building house kitchen bedroom window roof floor stairs gate fence yard
corner north south east west country state capital border map address letter parcel ticket journey
travel visit arrive leave return stay holiday festival wedding party meeting class lesson exam result
prize postman shopkeeper engineer carpenter potter weaver barber cashier guard
"""),
    ("Word Set 18", 160, """
accept achieve add admire agree allow answer appear apply arrange attend avoid balance begin believe
belong borrow build calculate change check choose collect compare complete connect consider continue
copy correct count create decide deliver depend describe design develop discover discuss divide earn
enjoy enter examine expect explain fill finish follow forget forgive gather grow guess happen imagine
improve include increase inform invite join laugh lead lend listen manage mark measure mention mix
notice obey offer order organise own paint pass perform permit plan plant prefer prepare present
prevent print produce promise protect prove provide publish reach receive reduce refuse remember
remind repair repeat reply report request rescue respect save search select serve settle share shout
sign smile solve spend spread study suggest supply support surprise switch thank trust type
understand vote warn welcome wish wonder worry
"""),
    ("Word Set 19", 170, """
able active afraid angry ancient anxious bright broad brief calm careful certain cheap clean clear
clever close common cruel curious dark dear deep direct distant dry dull eager equal exact excellent
fair false familiar famous fancy fine firm flat fresh friendly gentle glad golden grand great green
grey heavy honest huge humble ideal important independent kind large lazy light likely little local
lonely loud lovely lucky main major modern narrow natural neat nervous noble normal obvious ordinary
patient perfect plain pleasant polite poor popular possible powerful precious private proper proud
public pure quick quiet rapid rare ready real recent regular rich rough round rude safe serious sharp
simple smooth soft solid special strange strict strong sudden sure sweet thick thin tidy tiny tough
true usual valuable various warm weak wealthy wide wild wise wonderful young
"""),
    ("Word Set 20", 180, """
file folder register record entry form notice circular memo letter reply copy draft note signature
stamp seal date subject reference enclosure receipt voucher bill invoice account payment salary
pension leave application request approval order sanction budget expense deposit withdrawal cheque
ledger audit report minutes agenda meeting committee member chairman secretary director officer
assistant clerk typist stenographer section branch department ministry office desk drawer cabinet
shelf printer scanner computer keyboard monitor mouse screen typing dictation shorthand speed accuracy
deadline schedule duty shift transfer posting promotion training joining retirement attendance
holiday tour inspection complaint enquiry number page volume index list table column row total
balance figure percent allowance increment arrears advance claim grant estimate tender contract
notification gazette orders despatch inward outward diary noting
"""),
    ("Word Set 21 — Nature", 190, """
sky cloud rain storm thunder lightning wind breeze snow frost ice mist fog dew sunshine sunrise sunset
moon star planet earth soil sand stone rock mountain valley hill plain desert forest jungle tree plant
bush grass leaf branch root seed flower petal blossom fruit river stream spring waterfall lake pond
sea ocean wave shore coast island bay delta season summer winter autumn monsoon weather climate heat
flood drought bird sparrow crow parrot peacock eagle owl pigeon swan duck animal tiger lion elephant
deer monkey bear fox wolf rabbit squirrel snake frog fish whale dolphin butterfly bee ant insect nest
cave meadow orchard harvest crop wheat paddy cotton sugarcane bamboo banyan neem lotus rose jasmine
marigold rainbow horizon glacier volcano canyon lagoon marsh wetland pebble boulder cliff dune
"""),
    ("Word Set 22 — Society & Nation", 200, """
nation country citizen people society community family village city state government parliament
assembly constitution law right duty justice court judge election vote voter candidate party leader
minister president governor mayor council panchayat democracy republic freedom liberty equality unity
diversity culture tradition heritage language religion festival harmony peace progress development
welfare education health employment poverty hunger housing road railway transport water electricity
agriculture industry trade commerce economy tax budget revenue policy scheme programme census
population survey public service officer police army navy force border security defence flag anthem
pride history independence struggle movement reform neighbourhood volunteer cooperation
responsibility participation awareness literacy sanitation district tehsil block ward municipality
"""),
    ("Word Set 23 — Emotions & Qualities", 210, """
joy happiness sorrow grief anger fear hope love hate pride shame guilt envy jealousy trust doubt
courage bravery patience honesty kindness mercy pity sympathy compassion gratitude respect humility
modesty loyalty faith devotion wisdom knowledge curiosity ambition determination discipline diligence
sincerity integrity dignity grace charm confidence calmness anxiety worry stress relief surprise
wonder excitement boredom loneliness friendship affection care concern tolerance forgiveness
generosity cheerful gentle honest loyal brave sincere humble polite patient calm eager anxious
nervous proud grateful hopeful faithful careful thoughtful helpful kind generous cruel selfish
jealous angry fearful joyful tender cheerfulness enthusiasm optimism contentment serenity
perseverance resilience empathy warmth earnest
"""),
    ("Word Set 24 — Technology", 220, """
computer laptop tablet mobile phone screen keyboard mouse printer scanner camera microphone speaker
headphone battery charger cable network internet website browser email password login account server
database software hardware program application update download upload install file folder document
spreadsheet presentation data information storage memory disk drive cloud backup security virus
antivirus firewall privacy message chat video audio image photo pixel digital online offline wireless
signal satellite radio television robot machine engine electricity circuit chip processor code
coding programmer developer engineer technology science research invention innovation system platform
device gadget sensor display touch click scroll search link page tab window icon menu button
shortcut cursor font format table chart graph formula cell column row
"""),
    ("Word Set 25 — Business", 240, """
business company firm market customer client supplier vendor product service price cost profit loss
sale purchase order invoice bill receipt payment credit debit loan interest capital investment
investor share stock dividend bank account balance budget revenue income expense tax turnover growth
demand supply trade export import shop store retail wholesale goods brand advertisement marketing
sales manager owner partner employee employer staff salary wages contract agreement deal meeting
report plan strategy target goal quality quantity delivery transport warehouse inventory office
branch head director board chairman shareholder audit accounts ledger bookkeeping insurance risk
competition opportunity enterprise startup merger commission discount margin quotation tender
"""),
    ("Word Set 26 — Health", 260, """
health body heart lung liver kidney brain stomach blood bone muscle skin eye ear nose mouth tooth
teeth throat hand arm leg foot finger knee back neck shoulder doctor nurse patient hospital clinic
medicine tablet syrup injection vaccine treatment operation surgery fever cold cough headache pain
injury wound infection disease illness diabetes pressure allergy diet food nutrition vitamin protein
mineral water exercise yoga walking running sleep rest hygiene cleanliness soap wash fitness strength
weight height posture breathing relax stress healthy fresh balanced regular checkup prevention care
recovery ambulance emergency pulse temperature bandage dressing pharmacy prescription dose
"""),
    ("Word Set 27 -", 280, """
rhythm necessary occasion accommodate committee recommend embarrass separate definitely government
environment parliament maintenance occurrence privilege pronunciation receive believe achieve
conscience conscious discipline guarantee questionnaire acknowledgement correspondence miscellaneous
especially immediately independent opportunity responsibility beginning business calendar category
cemetery colleague column convenience criticism deceive dilemma exaggerate existence
familiar fascinate February foreign forty fulfil grammar harass height humorous ignorance
intelligence interrupt knowledge library licence lightning medieval millennium mischievous noticeable
occasionally parallel particularly persistent possession preferred professional publicly
questionable reference relevant restaurant schedule secretary sincerely successful surprise
technique temperature therefore threshold tomorrow truly unfortunately until vacuum vehicle
Wednesday weird whether wholly withhold yacht
"""),
]

# ------------------------------------------------------------------------------------- paragraphs

ENGLISH_PARAGRAPHS = [
    ("Paragraph 1 — Introduction", """
Welcome to the English typing course. Over the coming weeks you will learn to type without looking
at the keyboard, using all ten fingers and a light, steady touch. The course begins with the home
row, where your fingers rest between strokes: the left hand on A, S, D and F, the right hand on J,
K, L and the semicolon. From there each lesson adds a few new keys, first on the row above, then on
the row below, until every letter and the common marks of punctuation are under your control. After
the lessons come the word sets, which train your hands to type whole words as single movements, and
finally the paragraphs, where you will type running text just as you will in the examination hall.
The keyboard shown below the typing box lights the next key in the colour of the finger that should
press it, so you never need to guess. Do not hurry. In the first days your speed will be slow, and
that is exactly as it should be, because the aim is to build correct habits that will carry you
through a long test without strain. Sit comfortably, keep your wrists level and your shoulders
relaxed, and look at the screen rather than at your hands. Practise a little every day, and you
will be surprised how quickly the keys begin to find themselves.
"""),
    ("Paragraph 2 — The Importance of Practice", """
Typing is a skill of the hands, and like every such skill it is learned by doing rather than by
reading. A person may understand perfectly where each key lies and still type slowly, because the
knowledge has not yet passed from the mind into the fingers. That passage happens only through
practice. Each time you press a key correctly without looking, the movement becomes a little more
natural, until one day you find that you no longer think about the letters at all and simply think
about the words. The secret is regular practice, not long practice. Twenty or thirty minutes every
day will do far more than three hours once a week, because the hands forget quickly in the early
stages and need to be reminded often. Set aside a fixed time, perhaps in the morning before work or
in the quiet of the evening, and treat it as an appointment you do not miss. Begin each session with
a short warm up on the home row, then move to the lesson or word set you are working on, and end
with a paragraph typed at a comfortable pace. Keep a simple record of your speed and accuracy so
that you can see your progress over the weeks. There will be days when nothing seems to improve;
continue anyway, because progress in typing often arrives suddenly after a long, quiet period of
steady effort. Candidates who practise patiently are the ones who sit down in the examination hall
calm and confident, knowing that their fingers will not let them down.
"""),
    ("Paragraph 3 — Accuracy Comes First", """
Many learners believe that the way to pass a typing test is to type as fast as possible. This is a
costly mistake. In almost every government skill test the mistakes you make are counted and deducted
from your speed, and a candidate who types quickly but carelessly can end with a lower net speed than
one who types steadily and correctly. Some boards also set a minimum accuracy, and a paper that falls
below it fails no matter how many words were typed. Accuracy must therefore come first. When you
practise, choose a pace at which you make very few errors, even if it feels slow, and hold that pace
through the whole passage. Watch the kinds of mistakes you make. Do you often leave out a word when
your eyes jump from one line to the next? Do you press a neighbouring key with the wrong finger? Do
you forget a capital letter or the full stop at the end of a sentence? Each pattern has its own cure,
and most of them come down to keeping your eyes on the passage and your fingers on their home keys.
Spelling matters as much as speed, because a single wrong letter turns a correct word into an error.
Once you can type a paragraph with almost no mistakes, increase your speed a little and practise at
the new pace until it too becomes comfortable. Speed built on accuracy lasts; speed without it
collapses under the pressure of the examination hall. Remember that a clean page at a moderate speed
is worth far more than a fast page full of corrections.
"""),
    ("Paragraph 4 — A Formal Office Letter", """
To the Secretary, State Staff Selection Board, Jaipur. Subject:
Request for the conduct of a typing skill test for newly appointed clerks. Sir, I have the honour to
state that twelve clerks have recently joined this office after selection through the combined
recruitment examination, and under the terms of their appointment each of them is required to pass
a typing test within six months of joining. The candidates have been practising regularly during
office hours and in their own time, and the head of the section has reported that they are now ready
to appear for the test. I therefore request you to kindly arrange for the test to be held at an early
date convenient to your office, and to inform us of the date, time and place at least two weeks in
advance so that the candidates can prepare accordingly. A list of the candidates, with their names,
designations and dates of joining, is enclosed for your reference. This office will provide a
suitable room with computers, keyboards and printers, and a senior officer will be present to assist
the examiners on the day of the test. We shall be grateful if the results are communicated to this
office at the earliest, as the confirmation of the clerks depends upon them. Any further information
required by your office will be supplied promptly. Thanking you, Yours faithfully, Administrative Officer,
Office of the District Collector, Jaipur.
"""),
    ("Paragraph 5 — News Style", """
The state government on Monday announced a new scheme to provide free training in computer skills to
young people in every district, with special attention to candidates preparing for clerical and data
entry posts. Speaking to reporters at the secretariat, the minister for skill development said that
training centres would be opened in all district headquarters within the next three months, and that
each centre would offer courses in typing, office software and basic accounts. The courses will be
available in both Hindi and English, and classes will be held in the morning and the evening so that
working students can also attend. According to officials, nearly fifty thousand young people are
expected to enrol in the first year. The minister said that the scheme had been designed after a
survey which found that many candidates from small towns and villages failed the skill tests not
because they lacked ability but because they had no access to a computer for regular practice. Each
centre will have a trained instructor and enough machines for students to practise for at least one
hour a day. Candidates who complete the course will receive a certificate, and those who do well will
be helped to prepare for the tests conducted by the recruitment boards. Opposition leaders welcomed
the announcement but asked the government to make sure that the centres are opened on time and are
properly staffed. The first centres are likely to start work in the capital and two other districts
before the end of the month.
"""),
    ("Paragraph 6 — Motivation", """
Every typist who now works quickly and calmly once sat before a keyboard unable to find the letter
F without looking down. There is no such thing as a person who is simply born able to type; there are
only people who kept going when the practice felt slow and the progress seemed invisible. If you are
finding the lessons difficult, remember that difficulty is a sign that you are learning, not a sign
that you cannot learn. The hands need time to form new paths, and that time cannot be skipped. Think
about why you began. Perhaps you are preparing for a post that will give your family security, or
perhaps you want the independence of a steady job and the respect that comes with it. Keep that
reason in front of you on the days when you would rather stop. Set yourself small goals that you can
reach this week, such as finishing a lesson without looking at the keys or adding two words a minute
to your speed, and notice each one when you achieve it. Compare yourself only with the person you
were a month ago, never with others, because everyone learns at a different pace. When you make a
mistake, breathe, correct your position and carry on; a single error does not decide anything, but
giving up does. Rest when you are tired, because tired hands make careless errors, and come back the
next day with fresh attention. Slowly, almost without noticing, you will find that the keyboard has
become a friend, and that the test you once feared is simply one more passage to type.
"""),
    ("Paragraph 7 — Technology and the Future", """
Not long ago most office work in our country was done by hand, on paper, with registers, files and
typewriters. Today almost every government office uses computers, and letters, orders, reports and
records are prepared, stored and sent electronically. This change has made the ability to type
quickly and accurately more valuable than ever. A clerk who can prepare a clean draft in a few
minutes saves time for the whole office, and an officer who can answer emails and update records
without help works with greater independence. New technology continues to arrive. Software can now
check spelling and grammar, suggest words as we type, and even turn spoken words into text. Some
people ask whether typing will still matter in the future, when machines can listen and write for us.
The answer is that these tools help the skilled typist most of all. Speech software makes mistakes
that must be found and corrected; forms must still be filled in with care; and sensitive documents
often cannot be dictated aloud in a busy room. The person who understands the keyboard, who can move
through a document with confidence and who knows how to check the final text, will always be in
demand. Technology also makes learning easier. Programs like this one show you the next key, measure
your speed and accuracy as you work, and let you practise at any hour on your own computer. Use these
advantages well, and the skills you build today will serve you throughout a career in which
computers will only become more important.
"""),
    ("Paragraph 8 — Extended Practice", """
This final paragraph is longer than the others and is meant to test your stamina as well as your
skill. In a real examination you may have to type for ten or fifteen minutes without a break, and the
challenge is not only to type each word correctly but to keep your attention steady from the first
line to the last. Before you begin, check your posture. Your feet should rest flat on the floor, your
back should be straight but not stiff, and your forearms should be roughly level with the keyboard.
Keep your fingers curved and let them rest lightly on the home keys, ready to move in any direction.
As you type, read a few words ahead, so that your fingers are always
working on words your mind has already seen. Do not stop to admire a difficult word that you typed
correctly, and do not panic over one that you got wrong; the rhythm of the whole passage matters more
than any single word. If you lose your place, look calmly for the last word you typed and continue
from the next one, rather than starting the sentence again. Pay particular attention to capital
letters, commas and full stops, because these small marks are easily forgotten when you are tired.
Towards the end of a long passage many candidates speed up in a rush to finish, and that is where
most careless mistakes are made. Hold your pace instead, and finish as steadily as you began. When
you reach the end, look at your figures and ask yourself honestly where you slowed down and where
you made errors. A candidate who can type a long
passage like this one with calm, even strokes and very few mistakes is ready for the examination, and
can face it with quiet confidence, knowing that the hard work has already been done in the many hours
of patient practice behind this moment.
"""),
]
