"""Spreadsheet papers 4 to 8: large registers (students, employees, sales, electricity bills, stock)."""
import random

from sheetkit import (COMMON_INSTRUCTIONS, Paper, Sheet, addr, any_of, cells, is_woman, merged, names, round_half, sheet,
                      values)

SUBJECTS = ["Hindi", "English", "Maths", "Science", "Social Sc."]


def paper4(out):
    """200 students: Total/Percentage/Result given; nested IF, AND, OR, <>, COUNTIF(S), AVERAGEIF."""
    rng = random.Random(404)
    w = Sheet()
    heads = ["Roll No.", "Name", "Gender", "Category"] + SUBJECTS + ["Total", "Percentage", "Result", "Division",
                                                                    "Distinction", "Scholarship"]
    for i, t in enumerate(heads):
        w.put(addr(i, 1), t)
    w.put("R1", "Summary")
    w.put("S1", "Count / Average")
    labels = ["Students passed", "Students failed", "Girls passed", "OBC students with 60% or more",
              "Average percentage of girls", "Average percentage of boys", "Students not in General category"]
    for i, t in enumerate(labels):
        w.put(f"R{2 + i}", t)
    w.put("T1", "Remarks")
    pupils = names(rng, 200)
    first, last = 2, 201
    data = {}
    for k, r in enumerate(range(first, last + 1)):
        gender = "F" if is_woman(pupils[k]) else "M"
        cat = rng.choice(["GEN", "GEN", "OBC", "OBC", "SC", "ST", "EWS"])
        base = rng.randint(28, 90)
        marks = [max(12, min(99, base + rng.randint(-18, 14))) for _ in SUBJECTS]
        w.put(f"A{r}", 24001 + k)
        w.put(f"B{r}", pupils[k])
        w.put(f"C{r}", gender)
        w.put(f"D{r}", cat)
        for i, v in enumerate(marks):
            w.put(addr(4 + i, r), v)
        total = sum(marks)
        pct = round_half(total / 5, 2)
        result = "PASS" if min(marks) >= 33 else "FAIL"
        w.put(f"J{r}", total, f"=SUM(E{r}:I{r})")
        w.put(f"K{r}", pct, f"=ROUND(J{r}/5,2)")
        w.put(f"L{r}", result, f'=IF(MIN(E{r}:I{r})>=33,"PASS","FAIL")')
        data[r] = (gender, cat, marks, pct, result)
    m = w.copy()
    div, dist, schol = {}, {}, {}
    for r, (gender, cat, marks, pct, result) in data.items():
        div[r] = "-" if result == "FAIL" else "First" if pct >= 60 else "Second" if pct >= 45 else "Third"
        dist[r] = "Yes" if pct >= 75 and result == "PASS" else "No"
        schol[r] = "Eligible" if pct >= 85 or (cat != "GEN" and pct >= 70) else "Not Eligible"
        m.put(f"M{r}", div[r], f'=IF(L{r}="FAIL","-",IF(K{r}>=60,"First",IF(K{r}>=45,"Second","Third")))')
        m.put(f"N{r}", dist[r], f'=IF(AND(K{r}>=75,L{r}="PASS"),"Yes","No")')
        m.put(f"O{r}", schol[r], f'=IF(OR(K{r}>=85,AND(D{r}<>"GEN",K{r}>=70)),"Eligible","Not Eligible")')
    rows = list(data.values())
    girls = [d[3] for d in rows if d[0] == "F"]
    boys = [d[3] for d in rows if d[0] == "M"]
    summary = {
        "S2": (sum(1 for d in rows if d[4] == "PASS"), '=COUNTIF(L2:L201,"PASS")'),
        "S3": (sum(1 for d in rows if d[4] == "FAIL"), '=COUNTIF(L2:L201,"FAIL")'),
        "S4": (sum(1 for d in rows if d[0] == "F" and d[4] == "PASS"), '=COUNTIFS(C2:C201,"F",L2:L201,"PASS")'),
        "S5": (sum(1 for d in rows if d[1] == "OBC" and d[3] >= 60), '=COUNTIFS(D2:D201,"OBC",K2:K201,">=60")'),
        "S6": (round_half(sum(girls) / len(girls), 2), '=ROUND(AVERAGEIF(C2:C201,"F",K2:K201),2)'),
        "S7": (round_half(sum(boys) / len(boys), 2), '=ROUND(AVERAGEIF(C2:C201,"M",K2:K201),2)'),
        "S8": (sum(1 for d in rows if d[1] != "GEN"), '=COUNTIF(D2:D201,"<>GEN")'),
    }
    for a, (v, f) in summary.items():
        m.put(a, v, f)
    m.fmt("A1:O1", bold=True, fillColor="DDEBF7", align="center")
    m.fmt("K2:K201", numberFormat="Number", decimals=2)
    m.fmt("L2:L201", align="center")
    m.fmt("R1:S1", bold=True, underline=True)
    m.settings = {"freeze": "C2", "filter": "A1:O201",
                  "conditionalFormats": [{"range": "L2:L201", "type": "equalTo", "style": "lightRedDarkRed", "value": "FAIL"}]}

    p = Paper("efficiency-test-4", "EFFICIENCY TEST 4",
              "Nested IF, AND, OR, <>, COUNTIF, COUNTIFS, AVERAGEIF and everyday formatting on 200 students "
              "(Total/Percentage/Result given)",
              COMMON_INSTRUCTIONS + ["The sheet lists 200 students (rows 2 to 201). Total, Percentage and Result are "
                                     "already worked out; do not change them."])
    pairs = lambda d, c: [(f"{c}{r}", v) for r, v in d.items()]
    p.question('Show the Division in M2:M201: "-" for a FAIL result, otherwise "First" for 60% and above, "Second" for '
               '45% and above and "Third" below that.', 1.66, [values(pairs(div, "M"))])
    p.question('In N2:N201 show "Yes" when a student has 75% or more AND has passed, otherwise "No".', 1.66,
               [values(pairs(dist, "N"))])
    p.question('In O2:O201 show "Eligible" when the percentage is 85 or more OR the student is not in the GEN category '
               '(<>) with 70% or more; otherwise "Not Eligible".', 1.66, [values(pairs(schol, "O"))])
    p.question("In S2 count the students who passed and in S3 those who failed, with COUNTIF.", 1.66,
               [values([("S2", summary["S2"][0]), ("S3", summary["S3"][0])])])
    p.question("In S4 count the girls (Gender F) who passed with COUNTIFS.", 1.66, [values([("S4", summary["S4"][0])])])
    p.question("In S5 count the OBC students with 60% or more with COUNTIFS.", 1.66, [values([("S5", summary["S5"][0])])])
    p.question("In S6 and S7 find the average percentage of girls and of boys with AVERAGEIF, rounded with "
               "ROUND(…, 2).", 1.66, [values([("S6", summary["S6"][0]), ("S7", summary["S7"][0])])])
    p.question('In S8 count the students whose category is not "GEN" with COUNTIF and the criterion "<>GEN".', 1.66,
               [values([("S8", summary["S8"][0])])])
    p.question("Make the headings A1:O1 Bold and Center aligned with a light blue fill (DDEBF7).", 1.66,
               [[cells("A1:O1", bold=True, align="center", fillColor="DDEBF7")]])
    p.question("Format the percentages K2:K201 as Number with 2 decimal places.", 1.66,
               [[cells("K2:K201", numberFormat="Number", decimals=2)]])
    p.question("Center the results in L2:L201.", 1.68, [[cells("L2:L201", align="center")]])
    p.question("Make the summary headings R1:S1 Bold and Underlined.", 1.68, [[cells("R1:S1", bold=True, underline=True)]])
    p.question("Freeze the panes at C2 so that the heading row and the Roll No. and Name columns stay in view.", 1.68,
               [[sheet("freeze", equals="C2")]])
    p.question("Put Filter buttons on the table A1:O201.", 1.68, [[sheet("filter", **{"in": ["A1:O201"]})]])
    p.question('Highlight the results L2:L201 equal to "FAIL" with the conditional format "Light Red Fill with Dark Red '
               'Text".', 1.68,
               [[sheet("conditionalFormats", includes={"range": "L2:L201", "type": "equalTo",
                                                       "style": "lightRedDarkRed", "value": "FAIL"})]])
    p.write(out, w, m, 201, 20)


DEPTS = [("ACC", "Accounts", 2400), ("ADM", "Administration", 2000), ("EST", "Establishment", 2000),
         ("IT", "Information Technology", 3000), ("LEG", "Legal", 2800), ("PUR", "Purchase", 2200),
         ("REC", "Records", 1800)]


def serial(y, mth, d):
    import datetime
    return (datetime.date(y, mth, d) - datetime.date(1899, 12, 30)).days


def paper5(out):
    """200 employees: VLOOKUP, text functions and dates."""
    rng = random.Random(505)
    w = Sheet()
    heads = ["Emp. Code", "First Name", "Last Name", "Dept. Code", "Date of Birth", "Date of Joining", "Basic Pay",
             "Full Name", "Department", "Allowance", "Joining Year", "Service (days)", "User ID", "Retirement Date",
             "Gross Pay"]
    for i, t in enumerate(heads):
        w.put(addr(i, 1), t)
    w.put("R1", "Dept. Code")
    w.put("S1", "Department")
    w.put("T1", "Allowance")
    for k, (code, name, allow) in enumerate(DEPTS):
        w.put(f"R{2 + k}", code)
        w.put(f"S{2 + k}", name)
        w.put(f"T{2 + k}", allow)
    w.put("R11", "Reference date")
    ref = serial(2025, 3, 31)
    w.put("S11", ref, numberFormat="ShortDate")
    staff = names(rng, 200)
    first, last = 2, 201
    rec = {}
    for k, r in enumerate(range(first, last + 1)):
        fn, ln = staff[k].split(" ", 1)
        code = rng.choice(DEPTS)[0]
        dob = serial(rng.randint(1966, 2001), rng.randint(1, 12), rng.randint(1, 28))
        doj = max(dob + 21 * 366, serial(rng.randint(1990, 2024), rng.randint(1, 12), rng.randint(1, 28)))
        doj = min(doj, serial(2025, 2, 28))
        basic = 100 * rng.randint(199, 812)
        w.put(f"A{r}", f"EMP{5001 + k}")
        w.put(f"B{r}", fn.lower() if k % 3 == 0 else fn.upper() if k % 3 == 1 else fn)
        w.put(f"C{r}", ln.lower() if k % 4 == 0 else ln)
        w.put(f"D{r}", code)
        w.put(f"E{r}", dob, numberFormat="ShortDate")
        w.put(f"F{r}", doj, numberFormat="ShortDate")
        w.put(f"G{r}", basic)
        rec[r] = (w.value(f"B{r}"), w.value(f"C{r}"), code, dob, doj, basic)
    m = w.copy()
    import datetime
    out_cols = {c: {} for c in "HIJKLMNO"}
    dept = {c: (n, a) for c, n, a in DEPTS}
    for r, (fn, ln, code, dob, doj, basic) in rec.items():
        full = (fn + " " + ln).lower()
        full = "".join(ch.upper() if ch.isalpha() and ch.isascii() and (i == 0 or not (full[i - 1].isascii() and full[i - 1].isalpha())) else ch
                       for i, ch in enumerate(full))
        d = datetime.date(1899, 12, 30) + datetime.timedelta(days=dob)
        ry, rm, rd = d.year + 60, d.month, d.day
        retire = serial(ry, rm, rd)
        vals = {
            "H": (full, f'=PROPER(B{r}&" "&C{r})'),
            "I": (dept[code][0], f"=VLOOKUP(D{r},$R$2:$T$8,2,FALSE)"),
            "J": (dept[code][1], f"=VLOOKUP(D{r},$R$2:$T$8,3,FALSE)"),
            "K": ((datetime.date(1899, 12, 30) + datetime.timedelta(days=doj)).year, f"=YEAR(F{r})"),
            "L": (ref - doj, f"=DAYS($S$11,F{r})"),
            "M": ((fn + "." + ln).lower(), f'=LOWER(B{r}&"."&C{r})'),
            "N": (retire, f"=DATE(YEAR(E{r})+60,MONTH(E{r}),DAY(E{r}))"),
            "O": (basic + dept[code][1], f"=G{r}+J{r}"),
        }
        for c, (v, f) in vals.items():
            out_cols[c][r] = v
            m.put(f"{c}{r}", v, f, **({"numberFormat": "ShortDate"} if c == "N" else {}))
    m.fmt("A1:O1", bold=True, fillColor="E2EFDA")
    m.fmt("G2:G201", numberFormat="Currency")
    m.fmt("O2:O201", numberFormat="Currency")
    m.fmt("R1:T8", border="trbl")
    m.settings = {"autoFitCols": ["H", "M"], "tabColor": "00B050", "name": "Employees"}
    pairs = lambda c, cs=False: values([(f"{c}{r}", v) for r, v in out_cols[c].items()], case_sensitive=cs)

    p = Paper("efficiency-test-5", "EFFICIENCY TEST 5",
              "VLOOKUP, PROPER, LOWER, text joining and the date functions YEAR, DAYS and DATE on 200 employee "
              "records, with currency formatting", COMMON_INSTRUCTIONS + [
                  "The sheet lists 200 employees (rows 2 to 201). The department table is in R1:T8 and the reference "
                  "date 31-03-2025 is in S11."])
    p.question("In H2:H201 join the First Name and Last Name with a space between them and show the result in "
               "Proper Case (PROPER).", 1.66, [pairs("H", True)])
    p.question("In I2:I201 show the Department name for each Dept. Code with VLOOKUP (exact match) on the table "
               "R2:T8.", 1.66, [pairs("I", True)])
    p.question("In J2:J201 show the department's Allowance with VLOOKUP (exact match) on R2:T8.", 1.66, [pairs("J")])
    p.question("In K2:K201 show the year of joining with YEAR.", 1.66, [pairs("K")])
    p.question("In L2:L201 find the days of service from the Date of Joining to the reference date in S11 with DAYS.",
               1.66, [pairs("L")])
    p.question("In M2:M201 make the User ID as the first name, a full stop and the last name, all in lower case "
               "(LOWER), for example aarav.sharma.", 1.66, [pairs("M", True)])
    p.question("In N2:N201 find the Retirement Date, the date on which the employee turns 60, with DATE, YEAR, "
               "MONTH and DAY, and show it as a Short Date.", 1.66,
               [pairs("N") + [cells("N2:N201", numberFormat="ShortDate")]])
    p.question("In O2:O201 calculate the Gross Pay as Basic Pay + Allowance.", 1.66, [pairs("O")])
    p.question("Make the headings A1:O1 Bold with a light green fill (E2EFDA).", 1.66,
               [[cells("A1:O1", bold=True, fillColor="E2EFDA")]])
    p.question("Format the Basic Pay G2:G201 as Currency (₹, 2 decimal places).", 1.66,
               [[cells("G2:G201", numberFormat="Currency", decimals=2)]])
    p.question("Format the Gross Pay O2:O201 as Currency (₹, 2 decimal places).", 1.68,
               [[cells("O2:O201", numberFormat="Currency", decimals=2)]])
    p.question("Apply All Borders to the department table R1:T8.", 1.68, [[cells("R1:T8", border="trbl")]])
    p.question("AutoFit the width of columns H and M.", 1.68,
               [[sheet("autoFitCols", includesAll=["H", "M"])]])
    p.question("Give the sheet tab the colour Green (00B050).", 1.68, [[sheet("tabColor", equals="00B050")]])
    p.question('Rename the sheet as "Employees".', 1.68, [[sheet("name", equals="Employees")]])
    p.write(out, w, m, 201, 20)


MONTHS = ["Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar"]


def paper6(out):
    """30 sales executives over 12 months: statistics, RANK, conditional formats and page set-up."""
    rng = random.Random(606)
    w = Sheet()
    for i, t in enumerate(["S.No.", "Sales Executive", "Region"] + MONTHS + ["Total", "Average", "Highest", "Lowest",
                                                                          "Rank"]):
        w.put(addr(i, 1), t)
    people = names(rng, 30)
    first, last = 2, 31
    sales = {}
    for k, r in enumerate(range(first, last + 1)):
        w.put(f"A{r}", k + 1)
        w.put(f"B{r}", people[k])
        w.put(f"C{r}", rng.choice(["North", "South", "East", "West", "Central"]))
        base = rng.randint(60, 140)
        sales[r] = [10 * (base + rng.randint(-35, 40)) for _ in MONTHS]
        for i, v in enumerate(sales[r]):
            w.put(addr(3 + i, r), v)
    m = w.copy()
    cols = {c: {} for c in "PQRST"}
    totals = {r: sum(v) for r, v in sales.items()}
    for r, v in sales.items():
        cols["P"][r] = totals[r]
        cols["Q"][r] = round_half(totals[r] / 12, 2)
        cols["R"][r] = max(v)
        cols["S"][r] = min(v)
        cols["T"][r] = 1 + sum(1 for t in totals.values() if t > totals[r])
        m.put(f"P{r}", cols["P"][r], f"=SUM(D{r}:O{r})")
        m.put(f"Q{r}", cols["Q"][r], f"=ROUND(AVERAGE(D{r}:O{r}),2)")
        m.put(f"R{r}", cols["R"][r], f"=MAX(D{r}:O{r})")
        m.put(f"S{r}", cols["S"][r], f"=MIN(D{r}:O{r})")
        m.put(f"T{r}", cols["T"][r], f"=RANK(P{r},$P$2:$P$31)")
    m.fmt("A1:T1", bold=True, align="center", fillColor="FCE4D6")
    threshold = 12000
    cf = {"range": "P2:P31", "type": "greaterThan", "style": "greenDarkGreen", "value": threshold}
    m.settings = {"conditionalFormats": [cf], "printArea": "$A$1:$T$31", "orientation": "landscape",
                  "paperSize": "A4", "header": {"center": "Sales Report 2024-25"}, "footer": {"right": "Page &[Page]"},
                  "gridlines": False, "freeze": "D2", "name": "Sales 2024-25"}
    pairs = lambda c: values([(f"{c}{r}", v) for r, v in cols[c].items()])
    text_cf = dict(cf, value=str(threshold))

    p = Paper("efficiency-test-6", "EFFICIENCY TEST 6",
              "SUM, AVERAGE, MAX, MIN and RANK on a year of sales, with conditional formatting, freeze panes and page "
              "set-up (print area, orientation, header and footer)", COMMON_INSTRUCTIONS + [
                  "The sheet shows the monthly sales (in ₹ thousand) of 30 sales executives for 2024-25."])
    p.question("Find the Total sales of each executive in P2:P31.", 1.66, [pairs("P")])
    p.question("Find the Average monthly sales in Q2:Q31, rounded with ROUND(…, 2).", 1.66, [pairs("Q")])
    p.question("Find the Highest monthly sales in R2:R31.", 1.66, [pairs("R")])
    p.question("Find the Lowest monthly sales in S2:S31.", 1.66, [pairs("S")])
    p.question("Rank the executives by Total sales in T2:T31 with RANK (highest total = 1), using the absolute range "
               "$P$2:$P$31.", 1.66, [pairs("T")])
    p.question("Make the headings A1:T1 Bold, Center aligned, with a light orange fill (FCE4D6).", 1.66,
               [[cells("A1:T1", bold=True, align="center", fillColor="FCE4D6")]])
    p.question(f"Highlight the totals P2:P31 greater than {threshold} with \"Green Fill with Dark Green Text\".", 1.66,
               [[any_of(sheet("conditionalFormats", includes=cf), sheet("conditionalFormats", includes=text_cf))]])
    p.question("Set the Print Area to A1:T31.", 1.66, [[sheet("printArea", **{"in": ["A1:T31"]})]])
    p.question("(a) Set the Orientation to Landscape (b) the Paper Size to A4.", 1.66,
               [("a", [sheet("orientation", equals="landscape")]), ("b", [sheet("paperSize", equals="A4")])])
    p.question('Put "Sales Report 2024-25" in the centre of the page header.', 1.66,
               [[sheet("header.center", contains="Sales Report 2024-25")]])
    p.question('Put the page number in the right section of the footer ("Page &[Page]").', 1.68,
               [[sheet("footer.right", contains="&[Page]")]])
    p.question("Switch off the Gridlines of the sheet.", 1.68, [[sheet("gridlines", equals=False)]])
    p.question("Freeze the panes at D2 (heading row and the first three columns).", 1.68,
               [[sheet("freeze", equals="D2")]])
    p.question('Rename the sheet as "Sales 2024-25".', 1.68, [[sheet("name", equals="Sales 2024-25")]])
    p.question("Format the averages Q2:Q31 as Number with 2 decimal places.", 1.68,
               [[cells("Q2:Q31", numberFormat="Number", decimals=2)]])
    m.fmt("Q2:Q31", numberFormat="Number", decimals=2)
    p.write(out, w, m, 31, 20)


TARIFF = [("Domestic", 0, 100, 3.5), ("Commercial", 0, 0, 7.25), ("Agriculture", 0, 0, 1.5)]
FIXED = {"Domestic": 40, "Commercial": 150, "Agriculture": 25}


def domestic_charge(units):
    """Slabs: first 100 units at ₹3.50, the next 200 at ₹5.25, the rest at ₹7.10."""
    if units <= 100:
        return units * 3.5
    if units <= 300:
        return 350 + (units - 100) * 5.25
    return 350 + 1050 + (units - 300) * 7.1


def paper7(out):
    """499 consumers' electricity bills on a full 500 × 25 sheet."""
    rng = random.Random(707)
    w = Sheet()
    heads = ["Consumer No.", "Consumer Name", "Category", "Sanctioned Load (kW)", "Previous Reading", "Current Reading",
             "Units", "Energy Charges", "Fixed Charges", "Electricity Duty", "Total Bill", "Rebate", "Net Bill",
             "Bill Band"]
    for i, t in enumerate(heads):
        w.put(addr(i, 1), t)
    w.put("W1", "Category")
    w.put("X1", "Fixed per kW")
    w.put("Y1", "Rate per unit")
    for k, (cat, _, _, rate) in enumerate(TARIFF):
        w.put(f"W{2 + k}", cat)
        w.put(f"X{2 + k}", FIXED[cat])
        w.put(f"Y{2 + k}", rate)
    w.put("W6", "Summary")
    for k, t in enumerate(["Consumers", "Total units", "Total net bill", "Domestic units", "Commercial net bill",
                           "Bills above 5000", "Median units", "Largest net bill"]):
        w.put(f"W{7 + k}", t)
    consumers = names(rng, 499)
    first, last = 2, 500
    rec = {}
    for k, r in enumerate(range(first, last + 1)):
        cat = rng.choice(["Domestic"] * 6 + ["Commercial"] * 3 + ["Agriculture"])
        load = rng.choice([1, 2, 3, 4, 5]) if cat == "Domestic" else rng.choice([3, 5, 7, 10])
        prev = rng.randint(1000, 40000)
        units = rng.randint(20, 900) if cat != "Agriculture" else rng.randint(100, 1500)
        w.put(f"A{r}", f"DL{700001 + k}")
        w.put(f"B{r}", consumers[k])
        w.put(f"C{r}", cat)
        w.put(f"D{r}", load)
        w.put(f"E{r}", prev)
        w.put(f"F{r}", prev + units)
        rec[r] = (cat, load, units)
    m = w.copy()
    cols = {c: {} for c in "GHIJKLMN"}
    for r, (cat, load, units) in rec.items():
        if cat == "Domestic":
            energy = round_half(domestic_charge(units), 2)
        else:
            energy = round_half(units * dict((t[0], t[3]) for t in TARIFF)[cat], 2)
        fixed = FIXED[cat] * load
        duty = round_half(energy * 5 / 100, 2)
        total = round_half(energy + fixed + duty, 2)
        rebate = round_half(total * 2 / 100, 2) if cat == "Agriculture" or total <= 1000 else 0
        net = round_half(total - rebate, 2)
        band = "High" if net > 5000 else "Medium" if net > 2000 else "Low"
        f = {
            "G": (units, f"=F{r}-E{r}"),
            "H": (energy, f'=ROUND(IF(C{r}="Domestic",IF(G{r}<=100,G{r}*3.5,IF(G{r}<=300,350+(G{r}-100)*5.25,'
                          f'1400+(G{r}-300)*7.1)),G{r}*VLOOKUP(C{r},$W$2:$Y$4,3,FALSE)),2)'),
            "I": (fixed, f"=D{r}*VLOOKUP(C{r},$W$2:$Y$4,2,FALSE)"),
            "J": (duty, f"=ROUND(H{r}*5%,2)"),
            "K": (total, f"=ROUND(H{r}+I{r}+J{r},2)"),
            "L": (rebate, f'=IF(OR(C{r}="Agriculture",K{r}<=1000),ROUND(K{r}*2%,2),0)'),
            "M": (net, f"=ROUND(K{r}-L{r},2)"),
            "N": (band, f'=IF(M{r}>5000,"High",IF(M{r}>2000,"Medium","Low"))'),
        }
        for c, (v, fx) in f.items():
            cols[c][r] = v
            m.put(f"{c}{r}", v, fx)
    rows = list(range(first, last + 1))
    units = sorted(cols["G"][r] for r in rows)
    mid = len(units) // 2
    def total_of(vals):
        s = 0
        for v in vals:
            s += v
        return s
    summary = {
        "X7": (len(rows), "=COUNTA(A2:A500)"),
        "X8": (total_of(cols["G"][r] for r in rows), "=SUM(G2:G500)"),
        "X9": (round_half(total_of(cols["M"][r] for r in rows), 2), "=ROUND(SUM(M2:M500),2)"),
        "X10": (total_of(cols["G"][r] for r in rows if rec[r][0] == "Domestic"), '=SUMIF(C2:C500,"Domestic",G2:G500)'),
        "X11": (round_half(total_of(cols["M"][r] for r in rows if rec[r][0] == "Commercial"), 2),
                '=ROUND(SUMIFS(M2:M500,C2:C500,"Commercial"),2)'),
        "X12": (sum(1 for r in rows if cols["M"][r] > 5000), '=COUNTIF(M2:M500,">5000")'),
        "X13": (units[mid] if len(units) % 2 else (units[mid - 1] + units[mid]) / 2, "=MEDIAN(G2:G500)"),
        "X14": (max(cols["M"][r] for r in rows), "=LARGE(M2:M500,1)"),
    }
    for a, (v, f) in summary.items():
        m.put(a, v, f)
    for c in "HIJKLM":
        m.fmt(f"{c}2:{c}500", numberFormat="Number", decimals=2)
    m.fmt("A1:N1", bold=True, wrap=True, vAlign="middle", fillColor="D9E1F2")
    m.settings = {"freeze": "C2", "hiddenRows": [], "printTitleRows": "$1:$1"}
    pairs = lambda c, cs=False: values([(f"{c}{r}", v) for r, v in cols[c].items()], case_sensitive=cs)

    p = Paper("efficiency-test-7", "EFFICIENCY TEST 7",
              "Slab billing with nested IF and VLOOKUP, ROUND, SUMIF, SUMIFS, COUNTIF, MEDIAN and LARGE on 499 "
              "electricity consumers filling the whole 500-row sheet", COMMON_INSTRUCTIONS + [
                  "The register lists 499 consumers (rows 2 to 500). The tariff table is in W1:Y4: fixed charges per kW "
                  "and the flat rate per unit for Commercial and Agriculture consumers.",
                  "Domestic energy charges go by slabs: the first 100 units at ₹3.50, the next 200 units at ₹5.25 and "
                  "every unit above 300 at ₹7.10."])
    p.question("Find the Units consumed in G2:G500 (Current Reading − Previous Reading).", 1.66, [pairs("G")])
    p.question("Work out the Energy Charges in H2:H500, rounded with ROUND(…, 2): Domestic by the slabs above, "
               "others at their rate per unit from the tariff table (VLOOKUP).", 1.66, [pairs("H")])
    p.question("Find the Fixed Charges in I2:I500 as Sanctioned Load × the category's fixed charge per kW (VLOOKUP).",
               1.66, [pairs("I")])
    p.question("Electricity Duty in J2:J500 is 5% of the Energy Charges, rounded with ROUND(…, 2).", 1.66, [pairs("J")])
    p.question("Total Bill in K2:K500 = Energy Charges + Fixed Charges + Electricity Duty (rounded with ROUND(…, 2)).",
               1.66, [pairs("K")])
    p.question("Give a Rebate in L2:L500 of 2% of the Total Bill (rounded with ROUND(…, 2)) to Agriculture consumers OR "
               "to any bill of ₹1,000 or less; otherwise 0.", 1.66, [pairs("L")])
    p.question("Net Bill in M2:M500 = Total Bill − Rebate (rounded with ROUND(…, 2)).", 1.66, [pairs("M")])
    p.question('Show the Bill Band in N2:N500: "High" above ₹5,000, "Medium" above ₹2,000, otherwise "Low".', 1.66,
               [pairs("N", True)])
    p.question("In X7 count the consumers (COUNTA of A2:A500) and in X8 total the units.", 1.66,
               [values([("X7", summary["X7"][0]), ("X8", summary["X8"][0])])])
    p.question("In X9 total the Net Bills (rounded with ROUND(…, 2)) and in X10 total the units of Domestic consumers "
               "with SUMIF.", 1.66, [values([("X9", summary["X9"][0]), ("X10", summary["X10"][0])])])
    p.question("In X11 total the Net Bills of Commercial consumers with SUMIFS (rounded with ROUND(…, 2)) and in X12 "
               "count the Net Bills above ₹5,000 with COUNTIF.", 1.68,
               [values([("X11", summary["X11"][0]), ("X12", summary["X12"][0])])])
    p.question("In X13 find the median of the units (MEDIAN) and in X14 the largest Net Bill (LARGE).", 1.68,
               [values([("X13", summary["X13"][0]), ("X14", summary["X14"][0])])])
    p.question("Format the money columns H to M (rows 2 to 500) as Number with 2 decimal places.", 1.68,
               [[cells(f"{c}2:{c}500", numberFormat="Number", decimals=2) for c in "HIJKLM"]])
    p.question("(a) Make the headings A1:N1 Bold with a light blue fill (D9E1F2) (b) Wrap Text and align them to the "
               "Middle vertically.", 1.68,
               [("a", [cells("A1:N1", bold=True, fillColor="D9E1F2")]), ("b", [cells("A1:N1", wrap=True, vAlign="middle")])])
    p.question("Freeze the panes at C2 so the heading row and the first two columns stay in view.", 1.68,
               [[sheet("freeze", equals="C2")]])
    p.write(out, w, m, 500, 25)


STOCK = [("Stapler No. 10", "STN"), ("Stapler Pins", "STN"), ("File Cover", "STN"), ("Register 200 pages", "STN"),
         ("Carbon Paper", "STN"), ("Correction Pen", "STN"), ("Printer Toner", "ITM"), ("Keyboard", "ITM"),
         ("Mouse", "ITM"), ("Pen Drive 32 GB", "ITM"), ("LAN Cable", "ITM"), ("UPS Battery", "ITM"),
         ("Tube Light", "ELE"), ("LED Bulb", "ELE"), ("Extension Board", "ELE"), ("Ceiling Fan", "ELE"),
         ("Phenyl", "CLN"), ("Hand Wash", "CLN"), ("Broom", "CLN"), ("Duster", "CLN"), ("Tea Cups", "PAN"),
         ("Water Bottle", "PAN"), ("Sugar Sachets", "PAN"), ("First Aid Kit", "MED")]
SECTION = {"STN": "Stationery", "ITM": "IT Material", "ELE": "Electrical", "CLN": "Cleaning", "PAN": "Pantry",
           "MED": "Medical"}


def paper8(out):
    """200 stock lines of a government office store: text functions, INDEX/MATCH, IFERROR, rounding."""
    rng = random.Random(808)
    w = Sheet()
    heads = ["Item Code", "Item Description", "Supplier", "Quantity", "Rate (₹)", "Stock Value (₹)", "Section Code",
             "Section", "Reorder Level", "Status", "Item Name (caps)", "Code Length", "Serial", "Cartons", "Rate (₹ 10s)"]
    for i, t in enumerate(heads):
        w.put(addr(i, 1), t)
    w.put("R1", "Code")
    w.put("S1", "Section")
    w.put("T1", "Reorder Level")
    for k, (code, name) in enumerate(SECTION.items()):
        w.put(f"R{2 + k}", code)
        w.put(f"S{2 + k}", name)
        w.put(f"T{2 + k}", [50, 10, 20, 30, 40, 5][k])
    for k, t in enumerate(["Lines", "Total stock value", "Median value", "Smallest value", "Sum of Qty × Rate"]):
        w.put(f"R{10 + k}", t)
    suppliers = ["  Gupta Traders ", "Jain  Stationers", " National Suppliers", "Bharat Electricals  ",
                 "Modern  Agencies", "Kendriya Bhandar"]
    first, last = 2, 201
    rec = {}
    for k, r in enumerate(range(first, last + 1)):
        desc, sec = rng.choice(STOCK)
        code = f"{sec}-{1001 + k}"
        qty = rng.randint(0, 180)
        rate = round(rng.randint(500, 250000) / 100, 2)
        value = round_half(qty * rate, 2)
        w.put(f"A{r}", code)
        w.put(f"B{r}", desc)
        w.put(f"C{r}", rng.choice(suppliers))
        w.put(f"D{r}", qty)
        w.put(f"E{r}", rate)
        w.put(f"F{r}", value, f"=ROUND(D{r}*E{r},2)")
        rec[r] = (code, desc, qty, rate, value, sec)
    # One line with an unknown section code, to be caught with IFERROR.
    rec[201] = ("MSC-1200", rec[201][1], rec[201][2], rec[201][3], rec[201][4], "MSC")
    w.put("A201", "MSC-1200")
    m = w.copy()
    cols = {c: {} for c in "CGHIJKLMNO"}
    levels = {"STN": 50, "ITM": 10, "ELE": 20, "CLN": 30, "PAN": 40, "MED": 5}
    for r, (code, desc, qty, rate, value, sec) in rec.items():
        level = levels.get(sec)
        f = {
            "G": (sec, f'=LEFT(A{r},FIND("-",A{r})-1)'),
            "H": (SECTION.get(sec, "Not listed"), f'=IFERROR(INDEX($S$2:$S$7,MATCH(G{r},$R$2:$R$7,0)),"Not listed")'),
            "I": (level if level is not None else 0, f"=IFERROR(VLOOKUP(G{r},$R$2:$T$7,3,FALSE),0)"),
            "J": ("Reorder" if qty < (level or 0) else "OK", f'=IF(D{r}<I{r},"Reorder","OK")'),
            "K": (desc.upper(), f"=UPPER(B{r})"),
            "L": (len(code), f"=LEN(A{r})"),
            "M": (int(code[code.index("-") + 1:]), f'=MID(A{r},FIND("-",A{r})+1,4)+0'),
            "N": (round_half(-(-qty // 12)) if qty else 0, f"=ROUNDUP(D{r}/12,0)"),
            "O": (float(int(rate // 10 * 10)), f"=ROUNDDOWN(E{r},-1)"),
        }
        for c, (v, fx) in f.items():
            cols[c][r] = v
            m.put(f"{c}{r}", v, fx)
    vals = [rec[r][4] for r in range(first, last + 1)]
    srt = sorted(vals)
    total = 0
    for v in vals:
        total += v
    sp = 0
    for r in range(first, last + 1):
        sp += rec[r][2] * rec[r][3]
    summary = {
        "S10": (last - first + 1, "=COUNTA(A2:A201)"),
        "S11": (round_half(total, 2), "=ROUND(SUM(F2:F201),2)"),
        "S12": ((srt[99] + srt[100]) / 2, "=MEDIAN(F2:F201)"),
        "S13": (srt[0], "=SMALL(F2:F201,1)"),
        "S14": (round_half(sp, 2), "=ROUND(SUMPRODUCT(D2:D201,E2:E201),2)"),
    }
    for a, (v, fx) in summary.items():
        m.put(a, v, fx)
    m.fmt("A1:O1", bold=True, italic=True, fillColor="FFE699")
    m.fmt("E2:F201", numberFormat="Accounting")
    m.fmt("R1:T7", border="trbl")
    m.fmt("K2:K201", fontFamily="Arial")
    pairs = lambda c, cs=False: values([(f"{c}{r}", v) for r, v in cols[c].items()], case_sensitive=cs)

    p = Paper("efficiency-test-8", "EFFICIENCY TEST 8",
              "LEFT, MID, FIND, LEN, UPPER, INDEX with MATCH, IFERROR, ROUNDUP, ROUNDDOWN, MEDIAN, SMALL and "
              "SUMPRODUCT on a 200-line stock register (Stock Value given)", COMMON_INSTRUCTIONS + [
                  "The stock register has 200 lines (rows 2 to 201); Stock Value is already worked out. The section "
                  "table is in R1:T7. An item code is the section code, a hyphen and a serial number."])
    p.question("In G2:G201 take the section code from the Item Code: the characters before the hyphen (LEFT and FIND).",
               1.66, [pairs("G", True)])
    p.question('In H2:H201 show the Section name with INDEX and MATCH on R2:S7; show "Not listed" with IFERROR when '
               'the code is not in the table.', 1.66, [pairs("H", True)])
    p.question("In I2:I201 show the Reorder Level of the section with VLOOKUP, or 0 with IFERROR when the code is not "
               "in the table.", 1.66, [pairs("I")])
    p.question('In J2:J201 show "Reorder" when the Quantity is below the Reorder Level, otherwise "OK".', 1.66,
               [pairs("J", True)])
    p.question("In K2:K201 show the Item Description in capital letters (UPPER).", 1.66, [pairs("K", True)])
    p.question("In L2:L201 find the number of characters in the Item Code (LEN).", 1.66, [pairs("L")])
    p.question("In M2:M201 take the serial number after the hyphen as a number (MID and FIND).", 1.66, [pairs("M")])
    p.question("In N2:N201 find the cartons needed to pack the Quantity, 12 to a carton, with ROUNDUP.", 1.66,
               [pairs("N")])
    p.question("In O2:O201 round the Rate down to the nearest ten rupees with ROUNDDOWN.", 1.66, [pairs("O")])
    p.question("In S10 count the lines (COUNTA) and in S11 total the Stock Value, rounded with ROUND(…, 2).", 1.66,
               [values([("S10", summary["S10"][0]), ("S11", summary["S11"][0])])])
    p.question("In S12 find the median Stock Value and in S13 the smallest with SMALL.", 1.68,
               [values([("S12", summary["S12"][0]), ("S13", summary["S13"][0])])])
    p.question("In S14 find the sum of Quantity × Rate with SUMPRODUCT, rounded with ROUND(…, 2).", 1.68,
               [values([("S14", summary["S14"][0])])])
    p.question("Make the headings A1:O1 Bold and Italic with a gold fill (FFE699).", 1.68,
               [[cells("A1:O1", bold=True, italic=True, fillColor="FFE699")]])
    p.question("Format the Rate and Stock Value columns E2:F201 in the Accounting format.", 1.68,
               [[cells("E2:F201", numberFormat="Accounting")]])
    p.question("(a) Apply All Borders to the section table R1:T7 (b) set the font of K2:K201 to Arial.", 1.68,
               [("a", [cells("R1:T7", border="trbl")]), ("b", [cells("K2:K201", fontFamily="Arial")])])
    p.write(out, w, m, 201, 20)
