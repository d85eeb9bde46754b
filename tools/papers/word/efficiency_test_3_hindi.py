from wordpaper import Matter, Model, Paper, absent, any_of, attr, kruti, page, regex, text, words

INSTRUCTIONS = ("1. दिए गए लेख को नीचे दिए गए प्रश्नों के अनुसार फ़ॉर्मेट करें। शीर्षक पैराग्राफ संख्या 1 है।"
                "\r\n2. पैराग्राफ संख्या 2 और 4 **कृतिदेव 010** फ़ॉन्ट में हैं; शेष पाठ यूनिकोड में है।"
                "\r\n3. प्रश्न में कहे बिना पाठ में कोई परिवर्तन न करें।"
                "\r\n4. कार्य पूरा होने पर **Submit** बटन दबाएँ।")

HEADING = "जल संरक्षण: समय की आवश्यकता"
P2 = ("पृथ्वी का लगभग तीन-चौथाई भाग पानी से ढका है, परंतु इसका बहुत छोटा भाग ही पीने योग्य है। बढ़ती जनसंख्या, "
      "शहरीकरण और उद्योगों के विस्तार के कारण स्वच्छ पेयजल की माँग लगातार बढ़ रही है, जबकि भूजल का स्तर हर वर्ष "
      "नीचे जा रहा है।")
P3 = ("वर्षा के पानी को एकत्र करना जल संरक्षण का सबसे सरल और सस्ता उपाय है। घरों की छतों पर गिरने वाले वर्षा "
      "के पानी को टैंकों में जमा करके या जमीन में उतारकर भूजल स्तर को सुधारा जा सकता है।")
P4 = ("खेती में टपक सिंचाई और फव्वारा सिंचाई जैसी आधुनिक विधियों को अपनाकर पानी की भारी बचत की जा सकती है। "
      "पारंपरिक तालाबों, बावड़ियों और कुओं का जीर्णोद्धार भी इस दिशा में महत्वपूर्ण कदम है।")
P5 = "दैनिक जीवन में भी हम छोटी-छोटी सावधानियों से पानी बचा सकते हैं। नल को खुला न छोड़ें और रिसते नलों की तुरंत मरम्मत कराएँ।"
P6 = "याद रखिए, पानी की हर बूँद कीमती है और इसे बचाना हम सबका कर्तव्य है।"


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p(HEADING, align="left")
    m.p(P2, align="left", kd=True)
    m.p(P3, align="left")
    m.p(P4, align="left", kd=True)
    m.p(P5, align="left")
    m.p(P6, align="left")

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-3-hindi", "EFFICIENCY TEST 3", "Hindi", INSTRUCTIONS)

    b(1).format_all(fontFamily="Kokila", fontSize=20)
    model.use("fontName", "fontSize")
    paper.question("शीर्षक का फ़ॉन्ट Kokila तथा फ़ॉन्ट आकार 20 करें।", 1.66,
                   text(HEADING, props={"fontFamily": ["Kokila"], "fontSize": [20]}))

    b(1).format_all(underline=True, underlineStyle="double")
    model.use("underline")
    paper.question("शीर्षक में डबल अंडरलाइन (Double Underline) लगाएँ।", 1.66,
                   text(HEADING, props={"underline": [True], "underlineStyle": ["double"]}))

    b(1).alignment = "center"
    model.use("alignCenter")
    paper.question("शीर्षक को मध्य (Center) में संरेखित करें।", 1.66, attr(b(1), "alignment", ["center"]))

    b(2).format_all(bold=True, italic=True)
    model.use("bold", "italic")
    paper.question("पैराग्राफ संख्या 2 को बोल्ड तथा इटैलिक करें।", 1.66,
                   words(b(2), {"bold": [True], "italic": [True]}))

    b(2).alignment = "justify"
    model.use("justify")
    paper.question("पैराग्राफ संख्या 2 को Justify करें।", 1.66, attr(b(2), "alignment", ["justify"]))

    b(3).format_all(color="0070C0")
    model.use("fontColor")
    # Whether or not the replacement question was done, the paragraph must be blue throughout.
    paper.question("पैराग्राफ संख्या 3 का फ़ॉन्ट रंग नीला (Blue) करें।", 1.66,
                   any_of(text(P3, props={"color": ["0070C0"]}),
                          text(P3.replace("पानी", "जल"), props={"color": ["0070C0"]})))

    b(3).attrs["marginRight"] = "72pt"
    model.use("paragraphDialog")
    paper.question("पैराग्राफ संख्या 3 को दाईं ओर से 1 इंच इंडेंट (Right Indent) करें।", 1.66,
                   attr(b(3), "marginRight", ["72pt", "1in"]))

    b(4).attrs["lineHeight"] = "1.5"
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 4 में पंक्ति अंतराल 1.5 करें।", 1.66, attr(b(4), "lineHeight", regex(r"^1\.50*$")))

    struck = kruti("टपक सिंचाई और फव्वारा सिंचाई")
    b(4).format_phrase(struck, strike=True)
    model.use("strikeThrough")
    paper.question("पैराग्राफ संख्या 4 में \"टपक सिंचाई और फव्वारा सिंचाई\" शब्दों पर स्ट्राइकथ्रू (Strikethrough) लगाएँ।",
                   1.66, text(struck, case=True, props={"strike": [True]}))

    b(4).format_all(fontSize=16)
    paper.question("पैराग्राफ संख्या 4 (कृतिदेव पाठ) का फ़ॉन्ट आकार 16 करें।", 1.66, words(b(4), {"fontSize": [16]}))

    # Merge paragraphs 5 and 6: paragraph 6's text follows paragraph 5's after one space.
    merged = b(5)
    merged.runs[-1]["text"] += " "
    merged.runs.extend(b(6).runs)
    model.remove(b(6))
    paper.question("पैराग्राफ संख्या 5 और 6 को मिलाकर एक ही पैराग्राफ बनाएँ (पैराग्राफ 6 का पाठ पैराग्राफ 5 के बाद एक "
                   "स्पेस छोड़कर आए)।", 1.66,
                   text("मरम्मत कराएँ। याद रखिए"))

    model.replace_everywhere("पानी", "जल")
    model.use("replace")
    paper.question("Find and Replace की सहायता से यूनिकोड पाठ में \"पानी\" शब्द को हर स्थान पर \"जल\" से बदलें।", 1.66,
                   absent("पानी"), text("जल", min_count=model.count("जल")))

    model.layout["columnCount"] = "2"
    model.use("columns")
    paper.question("पूरे लेख को दो कॉलम (Two Columns) में व्यवस्थित करें।", 1.66, page("columnCount", ["2"]))

    model.layout["backgroundColor"] = "E2EFDA"
    model.use("pageColor")
    paper.question("पृष्ठ का रंग (Page Color) \"Green, Accent 6, Lighter 80%\" करें।", 1.66,
                   page("backgroundColor", ["E2EFDA", "#E2EFDA"]))

    model.layout["border"] = "1px solid rgb(0, 0, 0)"
    model.use("pageBorders")
    paper.question("पृष्ठ पर काले रंग की एकल रेखा (Single line) वाली बॉक्स पेज बॉर्डर लगाएँ।", 1.76,
                   page("border", regex(r"^\d+px solid (#000000|rgb\(0, 0, 0\))")),
                   page("borderSides", ["bottom,left,right,top"]))

    return paper.build(m, model)
