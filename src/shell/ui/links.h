#pragma once

class QLabel;

namespace lekhora::shell {

class Router;

// Makes the links of a rich-text label go through the router: web, mail and telephone addresses
// are handed to the system's default handler (checked addresses only), application paths and
// the maker's web paths are shown in the application. Nothing opens inside a label by itself.
void routeLinks(QLabel* label, Router& router);

} // namespace lekhora::shell
