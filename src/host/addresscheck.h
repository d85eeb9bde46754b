#pragma once

#include <QString>

namespace lekhora::host {

// Whether an address may be handed to the operating system's default handler: a mail, telephone
// or web address ("mailto:", "tel:", "http://", "https://" followed by a word character and more),
// that is also a well-formed URL. Anything else (file:, ftp:, javascript:, bare paths, text with
// line breaks) is refused and never opened.
bool isOpenableAddress(const QString& address);

} // namespace lekhora::host
