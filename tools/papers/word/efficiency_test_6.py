from wordpaper import (Matter, Model, Paper, any_of, attr, full_run, kruti, new_table, page, page_break, regex, run,
                       table, text, words)

INSTRUCTIONS = ("1. दिए गए लेख को प्रश्नों के अनुसार फ़ॉर्मेट करें। शीर्षक पैराग्राफ संख्या 1 है तथा प्रत्येक पंक्ति या "
                "अनुच्छेद एक अलग पैराग्राफ है।"
                "\r\n2. पैराग्राफ संख्या 2, 3, 5, 9 और 12 **कृतिदेव 010** फ़ॉन्ट में हैं; शेष पाठ यूनिकोड में है।"
                "\r\n3. पेज ब्रेक और तालिका वाले प्रश्न लेख के अंत में करें; तालिका का पाठ **यूनिकोड** में टाइप करें।"
                "\r\n4. सभी प्रश्न अनिवार्य हैं। कार्य पूरा होने पर **Submit** बटन दबाएँ।")

HEADING = "कौशल भारत: युवाओं के सपनों को उड़ान"
P2 = ("भारत विश्व के सबसे युवा देशों में से एक है। हमारी जनसंख्या का बड़ा भाग पैंतीस वर्ष से कम आयु का है। यह "
      "युवा शक्ति देश की सबसे बड़ी पूँजी है, बशर्ते उसे आज की आवश्यकताओं के अनुरूप कौशल प्रदान किया जाए।")
P3 = ("इसी लक्ष्य को ध्यान में रखते हुए 15 जुलाई, 2015 को विश्व युवा कौशल दिवस के अवसर पर कौशल भारत मिशन का "
      "शुभारंभ किया गया। इस मिशन के अंतर्गत विभिन्न मंत्रालयों की प्रशिक्षण योजनाओं को एक मंच पर लाया गया।")
P4 = ("प्रधानमंत्री कौशल विकास योजना इस मिशन की प्रमुख योजना है। इसके अंतर्गत युवाओं को निःशुल्क अल्पकालिक "
      "प्रशिक्षण दिया जाता है और प्रशिक्षण पूरा होने पर उनका मूल्यांकन करके प्रमाणपत्र दिया जाता है।")
P5 = ("औद्योगिक प्रशिक्षण संस्थानों का आधुनिकीकरण किया जा रहा है तथा उद्योगों की माँग के अनुसार नए पाठ्यक्रम "
      "शुरू किए जा रहे हैं। प्रशिक्षुता योजना के माध्यम से युवाओं को उद्योगों में काम करते हुए सीखने का अवसर मिलता है।")
P6 = ("ग्रामीण क्षेत्रों की महिलाओं को सिलाई, ब्यूटी पार्लर, खाद्य प्रसंस्करण और हस्तशिल्प जैसे क्षेत्रों में "
      "प्रशिक्षण देकर आत्मनिर्भर बनाया जा रहा है।")
P7 = "कौशल प्रशिक्षण के लाभ"
P8 = "प्रशिक्षित युवाओं को रोजगार के बेहतर अवसर मिलते हैं।"
P9 = "स्वरोजगार और उद्यमिता को बढ़ावा मिलता है।"
P10 = "उद्योगों को कुशल कार्यबल उपलब्ध होता है।"
P11 = ("कौशल विकास केवल रोजगार का साधन नहीं, बल्कि आत्मसम्मान और आत्मविश्वास का आधार भी है। जब हमारा "
       "प्रत्येक युवा कुशल होगा, तभी भारत सही अर्थों में आत्मनिर्भर बनेगा।")
P12 = "कौशल विकास एवं उद्यमशीलता मंत्रालय, भारत सरकार"


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p(HEADING, align="left")
    m.p(P2, align="left", kd=True)
    m.p(P3, align="left", kd=True)
    m.p(P4, align="left")
    m.p(P5, align="left", kd=True)
    m.p(P6, align="left")
    m.p(P7, align="left")
    m.li(P8, group="list-1")
    m.li(P9, group="list-1", kd=True)
    m.li(P10, group="list-1")
    m.p(P11, align="left")
    m.p(P12, align="left", kd=True)

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-6", "EFFICIENCY TEST 8", "Hindi", INSTRUCTIONS)

    b(1).format_all(bold=True, fontSize=18)
    model.use("bold", "fontSize")
    paper.question("शीर्षक को बोल्ड करें तथा उसका फ़ॉन्ट आकार 18 करें।", 1.56,
                   text(HEADING, props={"bold": [True], "fontSize": [18]}))

    b(1).alignment = "center"
    b(1).attrs["marginBottom"] = "18pt"
    model.use("alignCenter", "paragraphDialog")
    paper.question("शीर्षक को मध्य में संरेखित करें तथा उसके बाद 18 pt का अंतराल (Spacing After) रखें।", 1.56,
                   attr(b(1), "alignment", ["center"]), attr(b(1), "marginBottom", ["18pt"]))

    for n in (2, 3, 4, 5, 6):
        b(n).alignment = "justify"
    model.use("justify")
    paper.question("पैराग्राफ संख्या 2 से 6 को Justify करें।", 1.56,
                   *[attr(b(n), "alignment", ["justify"]) for n in (2, 3, 4, 5, 6)])

    # The paragraph opens with इ, one Kruti Dev key ("b"), so the dropped letter is a whole letter.
    b(3).attrs["dropCap"] = True
    b(3).attrs["dropCapLines"] = 3
    b(3).attrs["dropCapDistance"] = 0
    model.use("dropCap")
    paper.question("पैराग्राफ संख्या 3 पर ड्रॉप कैप (Drop Cap - Dropped) लगाएँ।", 1.56,
                   attr(b(3), "dropCap", [True]))

    scheme = "प्रधानमंत्री कौशल विकास योजना"
    b(4).format_phrase(scheme, bold=True, italic=True, color="C00000")
    model.use("italic", "fontColor")
    paper.question("पैराग्राफ संख्या 4 में \"" + scheme + "\" को बोल्ड, इटैलिक तथा गहरे लाल (Dark Red) रंग का करें।", 1.56,
                   text(scheme, props={"bold": [True], "italic": [True], "color": ["C00000"]}))

    b(5).attrs["lineHeight"] = "1.5"
    b(5).attrs["marginLeft"] = "36pt"
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 5 में पंक्ति अंतराल 1.5 करें तथा उसे बाईं ओर से 0.5 इंच इंडेंट करें।", 1.56,
                   attr(b(5), "lineHeight", regex(r"^1\.50*$")), attr(b(5), "marginLeft", ["36pt", "0.5in"]))

    b(6).format_all(highlight="FFFF00")
    model.use("highlightColor")
    paper.question("पैराग्राफ संख्या 6 को पीले (Yellow) रंग से हाइलाइट करें।", 1.56,
                   text(P6, props={"highlight": ["FFFF00", "yellow"]}))

    b(7).format_all(bold=True, underline=True, underlineStyle="single")
    model.use("underline")
    paper.question("उपशीर्षक \"" + P7 + "\" (पैराग्राफ संख्या 7) को बोल्ड तथा अंडरलाइन करें।", 1.56,
                   text(P7, props={"bold": [True], "underline": [True]}))

    for n in (8, 9, 10):
        b(n).attrs["listStyle"] = "bullet-check"
    model.use("bullets")
    paper.question("पैराग्राफ संख्या 8, 9 और 10 की सूची में चेकमार्क बुलेट (Checkmark bullets) लगाएँ।", 1.56,
                   *[attr(b(n), "listStyle", ["bullet-check"]) for n in (8, 9, 10)])

    b(11).format_all(fontFamily="Utsaah", fontSize=14)
    model.use("fontName")
    paper.question("पैराग्राफ संख्या 11 का फ़ॉन्ट Utsaah तथा फ़ॉन्ट आकार 14 करें।", 1.56,
                   text(P11, props={"fontFamily": ["Utsaah"], "fontSize": [14]}))

    b(12).alignment = "right"
    b(12).format_all(bold=True)
    model.use("alignRight")
    paper.question("अंतिम पैराग्राफ (मंत्रालय का नाम) को बोल्ड करके दाईं ओर संरेखित करें।", 1.56,
                   words(b(12), {"bold": [True]}), attr(b(12), "alignment", ["right"]))

    model.header([full_run("कौशल भारत - कुशल भारत", fontFamily="Mangal", fontSize=12)], alignment="center")
    model.footer([full_run("1", field="page-number|bottom|center")], alignment="center")
    model.use("header", "pageNumber")
    paper.question("हेडर में \"कौशल भारत - कुशल भारत\" लिखें (यूनिकोड में, या कृतिदेव 010 फ़ॉन्ट में कृतिदेव कुंजियों "
                   "से) तथा फ़ुटर में पृष्ठ के नीचे मध्य में पृष्ठ संख्या डालें।", 1.56,
                   any_of(text("कौशल भारत - कुशल भारत", kind="header"),
                          text(kruti("कौशल भारत - कुशल भारत"), kind="header", case=True,
                               props={"fontFamily": ["Kruti Dev 010"]})),
                   run({"field": regex(r"^page-number")}, kind="footer"),
                   any_of(run({"field": ["page-number|bottom|center"]}, kind="footer"),
                          {"rule": "value", "target": "blocks.0.alignment", "kind": "footer", "place": 0,
                           "spec": ["center"]}))

    brk = model.insert_after(b(12), page_break())
    model.use("pageBreak")
    paper.question("अंतिम पैराग्राफ के बाद पेज ब्रेक (Page Break) डालें।", 1.56, attr(brk, "type", ["page-break"]))

    rows = [["योजना", "आरंभ वर्ष", "लक्ष्य समूह"],
            ["प्रधानमंत्री कौशल विकास योजना", "2015", "स्कूल छोड़ चुके युवा"],
            ["दीनदयाल उपाध्याय ग्रामीण कौशल्य योजना", "2014", "ग्रामीण युवा"],
            ["राष्ट्रीय प्रशिक्षुता संवर्धन योजना", "2016", "प्रशिक्षु"]]
    tbl = model.insert_after(brk, new_table(rows, "Mangal", 12))
    model.use("insertTable")
    paper.question("नए पृष्ठ पर 3 कॉलम और 4 पंक्तियों की तालिका बनाएँ। पहली पंक्ति में \"योजना\", \"आरंभ वर्ष\" तथा "
                   "\"लक्ष्य समूह\" लिखें और शेष पंक्तियों में ये प्रविष्टियाँ भरें: प्रधानमंत्री कौशल विकास योजना, 2015, "
                   "स्कूल छोड़ चुके युवा; दीनदयाल उपाध्याय ग्रामीण कौशल्य योजना, 2014, ग्रामीण युवा; राष्ट्रीय "
                   "प्रशिक्षुता संवर्धन योजना, 2016, प्रशिक्षु।", 1.56,
                   table(columns=3, row_count=4, header_at={"0": "योजना", "1": "आरंभ वर्ष", "2": "लक्ष्य समूह"}),
                   text("दीनदयाल उपाध्याय ग्रामीण कौशल्य योजना", kind="table"))

    body = tbl.attrs["rows"][1:]
    tbl.attrs["rows"] = [tbl.attrs["rows"][0]] + sorted(body, key=lambda r: int(r[1]))
    tbl.runs = [full_run(c, fontFamily="Mangal", fontSize=12) for row in tbl.attrs["rows"] for c in row]
    model.use("sort")
    paper.question("तालिका को \"आरंभ वर्ष\" कॉलम के आरोही क्रम (Ascending) में व्यवस्थित (Sort) करें।", 1.56,
                   table(sorted_column=1, header_at={"1": "आरंभ वर्ष"}))

    tbl.attrs.update({"tableStyle": "list-3-accent-1", "headerRow": True, "totalRow": False, "bandedRows": True,
                      "firstColumn": True, "lastColumn": False, "bandedColumns": False})
    paper.question("तालिका पर \"List Table 3 - Accent 1\" शैली (Table Style) लगाएँ।", 1.6,
                   table(attrs={"tableStyle": ["list-3-accent-1"]}))

    return paper.build(m, model)
