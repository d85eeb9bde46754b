"""Spreadsheet papers 1 to 3: a class result sheet, a store's sales register and a salary statement."""
import random

from sheetkit import (COMMON_INSTRUCTIONS, Paper, Sheet, addr, any_of, cells, cells_of, merged, names, round_half,
                      sheet, values)


SUBJECT_NAMES = ["Hindi", "English", "Mathematics", "Science", "Social Science"]


def remark(marks):
    """The class teacher's remark, read from the marks: the weakest subject when it is below 40."""
    weakest = min(range(len(marks)), key=lambda i: marks[i])
    if marks[weakest] < 40:
        return "Needs practice in " + SUBJECT_NAMES[weakest]
    share = sum(marks) / len(marks)
    return "Excellent" if share >= 80 else "Very good" if share >= 65 else "Good effort" if share >= 50 else "Improving"


def paper1(out):
    rng = random.Random(101)
    w = Sheet()
    w.put("A1", "GOVERNMENT SENIOR SECONDARY SCHOOL, DWARKA SECTOR-6, NEW DELHI")
    w.put("A2", "HALF-YEARLY EXAMINATION 2024-25 : RESULT OF CLASS X-B")
    w.merges += ["A1:L1", "A2:L2"]
    heads = {"A3": "Roll No.", "B3": "Name of Student", "C3": "Marks Obtained (out of 100)", "H3": "Total",
             "I3": "Percentage", "J3": "Grade", "K3": "Remarks"}
    for a, t in heads.items():
        w.put(a, t)
    for i, t in enumerate(["Hindi", "English", "Mathematics", "Science", "Social Science"]):
        w.put(addr(2 + i, 4), t)
    w.merges += ["A3:A4", "B3:B4", "C3:G3", "H3:H4", "I3:I4", "J3:J4", "K3:L4"]
    students = names(rng, 14)
    first, last = 5, 18
    for k, r in enumerate(range(first, last + 1)):
        w.put(f"A{r}", 1001 + k)
        w.put(f"B{r}", students[k])
        base = rng.randint(38, 88)
        marks = [max(23, min(99, base + rng.randint(-14, 12))) for _ in range(5)]
        for c in range(2, 7):
            w.put(addr(c, r), marks[c - 2])
        w.put(f"K{r}", remark(marks))
        w.merges.append(f"K{r}:L{r}")
    w.put("B19", "Highest")
    w.put("B20", "Lowest")
    w.put("B21", "Class Average")
    w.put("A23", "Class Teacher")
    w.put("K23", "Principal")
    w.put("A26", "Prepared by: Examination Cell")
    assert len(w.merges) == 23

    m = w.copy()
    tot, pct, grade = {}, {}, {}
    for r in range(first, last + 1):
        marks = [w.value(addr(c, r)) for c in range(2, 7)]
        tot[r] = sum(marks)
        pct[r] = round_half(tot[r] / 500 * 100, 2)
        p = pct[r]
        grade[r] = "A" if p >= 75 else "B" if p >= 60 else "C" if p >= 45 else "D"
        m.put(f"H{r}", tot[r], f"=SUM(C{r}:G{r})")
        m.put(f"I{r}", pct[r], f"=ROUND(H{r}/500*100,2)", numberFormat="Number", decimals=2)
        m.put(f"J{r}", grade[r], f'=IF(I{r}>=75,"A",IF(I{r}>=60,"B",IF(I{r}>=45,"C","D")))')
    stats = {}
    for c in range(2, 7):
        L = addr(c, 0)[0]
        col_vals = [w.value(f"{L}{r}") for r in range(first, last + 1)]
        stats[f"{L}19"] = (max(col_vals), f"=MAX({L}{first}:{L}{last})")
        stats[f"{L}20"] = (min(col_vals), f"=MIN({L}{first}:{L}{last})")
        stats[f"{L}21"] = (round_half(sum(col_vals) / len(col_vals), 2), f"=ROUND(AVERAGE({L}{first}:{L}{last}),2)")
    for a, (v, f) in stats.items():
        m.put(a, v, f)
    m.fmt("A26:L26", fontColor="FF0000", fontSize=14, align="center")
    m.merges.append("A26:L26")
    m.fmt("A1", bold=True, fontSize=16, fillColor="FFFF00")
    m.fmt("A3:L18", border="trbl")
    m.fmt("A3:L4", bold=True, align="center", fillColor="D9D9D9")
    m.settings = {"orientation": "landscape", "paperSize": "A4"}

    p = Paper("efficiency-test-1", "EFFICIENCY TEST 1", "", COMMON_INSTRUCTIONS + [
        "The sheet shows the half-yearly result of Class X-B; rows 5 to 18 hold one student each."])
    p.question("(a) Merge and Center the cells A26:L26 (b) make the text in A26 red (c) set its Font Size to 14.",
               2.5, [("a", [merged("A26:L26")]), ("b", [cells("A26", fontColor=["FF0000", "C00000"])]),
                     ("c", [cells("A26", fontSize=14)])])
    p.question("Make the school's name in A1 Bold with Font Size 16 and a Yellow fill.", 2.5,
               [[cells("A1", bold=True, fontSize=16, fillColor="FFFF00")]])
    p.question("Calculate the Total marks of every student in H5:H18 with a formula.", 2.5,
               [values([(f"H{r}", tot[r]) for r in range(first, last + 1)])])
    p.question("Calculate the Percentage in I5:I18 as Total ÷ 500 × 100, rounded with ROUND(…, 2).", 2.5,
               [values([(f"I{r}", pct[r]) for r in range(first, last + 1)])])
    p.question('Show the Grade in J5:J18 with a nested IF: "A" for 75% and above, "B" for 60% and above, '
               '"C" for 45% and above, otherwise "D".', 2.5,
               [values([(f"J{r}", grade[r]) for r in range(first, last + 1)], case_sensitive=True)])
    p.question("In rows 19, 20 and 21 find the Highest (MAX), the Lowest (MIN) and the Class Average (AVERAGE, "
               "rounded with ROUND(…, 2)) of each subject, columns C to G.", 2.5,
               [values([(a, v) for a, (v, _) in stats.items()])])
    p.question("Apply All Borders to the table A3:L18.", 2.5, [[cells("A3:L18", border="trbl")]])
    p.question("Make the heading rows A3:L4 Bold and Center aligned with a light grey fill (D9D9D9).", 2.5,
               [[cells("A3:L4", bold=True, align="center", fillColor="D9D9D9")]])
    p.question("Format the percentages I5:I18 as Number with 2 decimal places.", 2.5,
               [[cells("I5:I18", numberFormat="Number", decimals=2)]])
    p.question("(a) Set the page Orientation to Landscape (b) set the Paper Size to A4.", 2.5,
               [("a", [sheet("orientation", equals="landscape")]), ("b", [sheet("paperSize", equals="A4")])])
    p.write(out, w, m, 26, 12)


ITEMS = [("Basmati Rice", "Grocery", "kg", 96), ("Toor Dal", "Grocery", "kg", 142), ("Wheat Atta", "Grocery", "kg", 38),
         ("Sugar", "Grocery", "kg", 44), ("Mustard Oil", "Grocery", "litre", 168), ("Sunflower Oil", "Grocery", "litre", 152),
         ("Tea Leaves", "Beverages", "kg", 420), ("Coffee Powder", "Beverages", "kg", 880), ("Rock Salt", "Grocery", "kg", 32),
         ("Turmeric Powder", "Spices", "kg", 260), ("Red Chilli Powder", "Spices", "kg", 310), ("Coriander Powder", "Spices", "kg", 190),
         ("Cumin Seeds", "Spices", "kg", 540), ("Garam Masala", "Spices", "kg", 720), ("Bathing Soap", "Personal Care", "piece", 38),
         ("Toothpaste", "Personal Care", "piece", 96), ("Shampoo", "Personal Care", "bottle", 185), ("Hair Oil", "Personal Care", "bottle", 120),
         ("Detergent Powder", "Household", "kg", 110), ("Dish Wash Bar", "Household", "piece", 22), ("Floor Cleaner", "Household", "bottle", 99),
         ("Mosquito Coil", "Household", "box", 45), ("Notebook", "Stationery", "piece", 40), ("Ball Pen", "Stationery", "box", 100),
         ("A4 Paper Ream", "Stationery", "ream", 290), ("Glue Stick", "Stationery", "piece", 25), ("Biscuits", "Snacks", "packet", 30),
         ("Namkeen", "Snacks", "packet", 55), ("Cornflakes", "Breakfast", "packet", 210), ("Oats", "Breakfast", "packet", 175),
         ("Honey", "Breakfast", "bottle", 245), ("Ghee", "Dairy", "litre", 610), ("Paneer", "Dairy", "kg", 380),
         ("Butter", "Dairy", "packet", 58), ("Milk Powder", "Dairy", "kg", 450), ("Poha", "Breakfast", "kg", 64),
         ("Besan", "Grocery", "kg", 92), ("Jaggery", "Grocery", "kg", 70), ("Dry Fruits Mix", "Snacks", "kg", 960)]
GST = {"Grocery": 5, "Beverages": 5, "Spices": 5, "Personal Care": 18, "Household": 18, "Stationery": 12,
       "Snacks": 12, "Breakfast": 12, "Dairy": 12}


def paper2(out):
    rng = random.Random(202)
    w = Sheet()
    w.put("A1", "SHARMA GENERAL STORE, LAJPAT NAGAR, NEW DELHI")
    w.put("A2", "SALES REGISTER FOR THE MONTH OF MARCH 2025")
    for a, t in {"A3": "S.No.", "B3": "Item Code", "C3": "Item Name", "D3": "Category", "E3": "Unit", "F3": "Sales",
                 "I3": "Tax and Payable", "F4": "Quantity", "G4": "Rate (₹)", "H4": "Amount (₹)", "I4": "GST % (assumed)",
                 "J4": "GST Amount (₹)", "K4": "Amount with GST (₹)", "L4": "Discount (₹)", "M4": "Net Payable (₹)"}.items():
        w.put(a, t)
    w.merges += ["A1:M1", "A2:M2", "A3:A4", "B3:B4", "C3:C4", "D3:D4", "E3:E4", "F3:H3", "I3:M3"]
    first, last = 5, 43
    for k, r in enumerate(range(first, last + 1)):
        name, cat, unit, rate = ITEMS[k]
        w.put(f"A{r}", k + 1)
        w.put(f"B{r}", f"SGS-{cat[:3].upper()}-{101 + k}")
        w.put(f"C{r}", name)
        w.put(f"D{r}", cat)
        w.put(f"E{r}", unit)
        w.put(f"F{r}", rng.randint(4, 60))
        w.put(f"G{r}", rate)
        w.put(f"I{r}", GST[cat])
    w.put("C44", "Grand Total")
    m = w.copy()
    H, J, K, L, M = {}, {}, {}, {}, {}
    for r in range(first, last + 1):
        H[r] = w.value(f"F{r}") * w.value(f"G{r}")
        J[r] = round_half(H[r] * w.value(f"I{r}") / 100, 2)
        K[r] = H[r] + J[r]
        L[r] = round_half(K[r] * 5 / 100, 2) if K[r] > 5000 else 0
        M[r] = K[r] - L[r]
        m.put(f"H{r}", H[r], f"=F{r}*G{r}")
        m.put(f"J{r}", J[r], f"=ROUND(H{r}*I{r}/100,2)")
        m.put(f"K{r}", K[r], f"=H{r}+J{r}")
        m.put(f"L{r}", L[r], f"=IF(K{r}>5000,ROUND(K{r}*5%,2),0)")
        m.put(f"M{r}", M[r], f"=K{r}-L{r}")
    totals = {}
    for L_, src in (("F", None), ("H", H), ("J", J), ("K", K), ("L", L), ("M", M)):
        vals = [w.value(f"F{r}") for r in range(first, last + 1)] if src is None else [src[r] for r in range(first, last + 1)]
        s = 0
        for v in vals:
            s += v
        totals[f"{L_}44"] = s
        m.put(f"{L_}44", s, f"=SUM({L_}{first}:{L_}{last})")
    money = [f"{c}{first}:{c}44" for c in "GHJKLM"]
    for rng_ in money:
        m.fmt(rng_, numberFormat="Currency")
    m.fmt("A1", bold=True, fontSize=14)
    m.fmt("A3:M4", fillColor="BDD7EE")
    m.settings = {"freeze": "A5"}

    p = Paper("efficiency-test-2", "EFFICIENCY TEST 2", "", COMMON_INSTRUCTIONS + [
        "The register lists 39 items sold in March 2025 (rows 5 to 43); row 44 is for the grand totals."])
    p.question("Calculate the Amount in H5:H43 as Quantity × Rate.", 3,
               [values([(f"H{r}", H[r]) for r in H])])
    p.question("Calculate the GST Amount in J5:J43 as Amount × GST % ÷ 100, rounded with ROUND(…, 2).", 3,
               [values([(f"J{r}", J[r]) for r in J])])
    p.question("Calculate the Amount with GST in K5:K43 (Amount + GST Amount).", 3,
               [values([(f"K{r}", K[r]) for r in K])])
    p.question("Allow a Discount in L5:L43 with IF: 5% of the Amount with GST (rounded with ROUND(…, 2)) when it is "
               "more than ₹5,000, otherwise 0.", 3, [values([(f"L{r}", L[r]) for r in L])])
    p.question("Calculate the Net Payable in M5:M43 (Amount with GST − Discount).", 3,
               [values([(f"M{r}", M[r]) for r in M])])
    p.question("In row 44 find the Grand Total of Quantity (F), Amount (H), GST Amount (J), Amount with GST (K), "
               "Discount (L) and Net Payable (M) with SUM.", 2.5, [values(list(totals.items()))])
    p.question("Format the money columns G, H and J to M (rows 5 to 44) as Currency with the ₹ symbol and 2 decimal places.",
               2.5, [[cells(r, numberFormat="Currency", currency=[None, "₹"], decimals=2) for r in money]])
    p.question("(a) Make the title in A1 Bold with Font Size 14 (b) give the heading rows A3:M4 a light blue fill (BDD7EE).",
               2.5, [("a", [cells("A1", bold=True, fontSize=14)]), ("b", [cells("A3:M4", fillColor="BDD7EE")])])
    p.question("Freeze the panes so that rows 1 to 4 stay in view while scrolling (freeze at A5).", 2.5,
               [[sheet("freeze", equals="A5")]])
    p.write(out, w, m, 44, 13)


# Posts of a district Collectorate with the entry pay of their levels.
DESIGNATIONS = [("Naib Tahsildar", 38600), ("Senior Clerk", 25500), ("Clerk-Typist", 19900),
                ("Stenographer (Lower Grade)", 25500), ("Stenographer (Higher Grade)", 35400),
                ("Data Entry Operator", 19900), ("Peon", 15000), ("Talathi", 25500), ("Accountant", 29200)]


def paper3(out):
    rng = random.Random(303)
    w = Sheet()
    w.put("A1", "OFFICE OF THE DISTRICT COLLECTOR, NAGPUR : SALARY STATEMENT FOR MARCH 2025")
    w.merges.append("A1:K1")
    for i, t in enumerate(["Emp. ID", "Name", "Designation", "City Class", "Basic Pay", "DA", "HRA", "Gross Pay",
                           "PF", "Professional Tax", "Net Pay"]):
        w.put(addr(i, 2), t)
    first, last = 3, 62
    staff = names(rng, 60)
    for k, r in enumerate(range(first, last + 1)):
        d, pay = rng.choice(DESIGNATIONS)
        w.put(f"A{r}", f"NGP{2301 + k}")
        w.put(f"B{r}", staff[k])
        w.put(f"C{r}", d)
        w.put(f"D{r}", rng.choice("XXYYYZ"))
        w.put(f"E{r}", pay + 100 * rng.randint(0, 60))
    w.put("D63", "Total")
    w.put("D64", "Average")
    w.put("D65", "Highest")
    m = w.copy()
    col = {c: {} for c in "FGHIJK"}
    for r in range(first, last + 1):
        basic, city = w.value(f"E{r}"), w.value(f"D{r}")
        da = round_half(basic * 53 / 100)
        hra = round_half(basic * {"X": 30, "Y": 20, "Z": 10}[city] / 100)
        gross = basic + da + hra
        pf = round_half((basic + da) * 12 / 100)
        pt = 200 if gross >= 50000 else 150 if gross >= 35000 else 0
        net = gross - pf - pt
        for c, v, f in (("F", da, f"=ROUND(E{r}*53%,0)"),
                        ("G", hra, f'=ROUND(E{r}*IF(D{r}="X",30%,IF(D{r}="Y",20%,10%)),0)'),
                        ("H", gross, f"=SUM(E{r}:G{r})"), ("I", pf, f"=ROUND((E{r}+F{r})*12%,0)"),
                        ("J", pt, f"=IF(H{r}>=50000,200,IF(H{r}>=35000,150,0))"), ("K", net, f"=H{r}-I{r}-J{r}")):
            col[c][r] = v
            m.put(f"{c}{r}", v, f)
    summary = {}
    for c in "EFGHIJK":
        vals = [w.value(f"E{r}") if c == "E" else col[c][r] for r in range(first, last + 1)]
        s = 0
        for v in vals:
            s += v
        summary[f"{c}63"] = (s, f"=SUM({c}{first}:{c}{last})")
        summary[f"{c}64"] = (round_half(s / len(vals), 2), f"=ROUND(AVERAGE({c}{first}:{c}{last}),2)")
        summary[f"{c}65"] = (max(vals), f"=MAX({c}{first}:{c}{last})")
    for a, (v, f) in summary.items():
        m.put(a, v, f)
    # Every branch of the Professional Tax rule must occur, or the question tests nothing.
    assert {col["J"][r] for r in range(first, last + 1)} == {0, 150, 200}
    x_count = sum(1 for r in range(first, last + 1) if w.value(f"D{r}") == "X")
    m.put("M2", "Staff in X-class cities")
    m.put("M3", x_count, '=COUNTIF(D3:D62,"X")')
    m.fmt("A2:K2", bold=True, fillColor="FFF2CC", wrap=True, align="center")
    m.fmt("A1", bold=True, fontSize=16)
    m.fmt("A2:K65", border="trbl")
    m.fmt("E3:K63", numberFormat="Number", decimals=0)
    m.fmt("E65:K65", numberFormat="Number", decimals=0)
    m.fmt("D63:D65", bold=True, italic=True)
    m.settings = {"printArea": "$A$1:$K$65", "orientation": "landscape", "name": "March 2025"}
    col_pairs = lambda c: [(f"{c}{r}", col[c][r]) for r in range(first, last + 1)]

    p = Paper("efficiency-test-3", "EFFICIENCY TEST 3", "", COMMON_INSTRUCTIONS + [
        "The statement lists 60 employees in rows 3 to 62. DA is 53% of Basic Pay; HRA is 30%, 20% or 10% of Basic "
        "Pay for X, Y and Z class cities."])
    p.question("Calculate DA in F3:F62 as 53% of Basic Pay, rounded to the nearest rupee.", 1.66, [values(col_pairs("F"))])
    p.question("Calculate HRA in G3:G62 with a nested IF on the City Class (X 30%, Y 20%, Z 10% of Basic Pay), "
               "rounded to the nearest rupee.", 1.66, [values(col_pairs("G"))])
    p.question("Calculate the Gross Pay in H3:H62 (Basic Pay + DA + HRA).", 1.66, [values(col_pairs("H"))])
    p.question("Calculate PF in I3:I62 as 12% of (Basic Pay + DA), rounded to the nearest rupee.", 1.66,
               [values(col_pairs("I"))])
    p.question("Work out the Professional Tax in J3:J62: ₹200 when the Gross Pay is ₹50,000 or more, ₹150 when it is "
               "₹35,000 or more, otherwise 0.", 1.66, [values(col_pairs("J"))])
    p.question("Calculate the Net Pay in K3:K62 (Gross Pay − PF − Professional Tax).", 1.66, [values(col_pairs("K"))])
    p.question("In row 63 find the Total of columns E to K.", 1.66,
               [values([(a, v) for a, (v, _) in summary.items() if a.endswith("63")])])
    p.question("In row 64 find the Average of columns E to K, rounded with ROUND(…, 2).", 1.66,
               [values([(a, v) for a, (v, _) in summary.items() if a.endswith("64")])])
    p.question("In row 65 find the Highest value of columns E to K.", 1.66,
               [values([(a, v) for a, (v, _) in summary.items() if a.endswith("65")])])
    p.question('Type "Staff in X-class cities" in M2 and count them in M3 with COUNTIF.', 1.66,
               [values([("M3", x_count)])])
    p.question("(a) Make the headings A2:K2 Bold with a light yellow fill (FFF2CC) (b) Wrap Text and Center them.", 1.68,
               [("a", [cells("A2:K2", bold=True, fillColor="FFF2CC")]), ("b", [cells("A2:K2", wrap=True, align="center")])])
    p.question("Make the title in A1 Bold with Font Size 16.", 1.68, [[cells("A1", bold=True, fontSize=16)]])
    p.question("Apply All Borders to A2:K65 and make the labels D63:D65 Bold and Italic.", 1.68,
               [[cells("A2:K65", border="trbl")], [cells("D63:D65", bold=True, italic=True)]])
    p.question("Format E3:K63 and E65:K65 as Number with 0 decimal places (row 64 keeps its averages to 2 decimal "
               "places).", 1.68,
               [[cells("E3:K63", numberFormat="Number", decimals=0), cells("E65:K65", numberFormat="Number", decimals=0)]])
    p.question("(a) Set the Print Area to A1:K65 (b) Orientation Landscape (c) rename the sheet to \"March 2025\".", 1.68,
               [("a", [sheet("printArea", **{"in": ["A1:K65"]})]), ("b", [sheet("orientation", equals="landscape")]),
                ("c", [sheet("name", equals="March 2025")])])
    p.write(out, w, m, 65, 11)
