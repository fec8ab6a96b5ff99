#pragma once
// The live-ops tester screen's template, registered as "OrvaneLiveDebugger":
// a full-screen canvas with the message bar on top and one scrolling column
// of the buttons and the offers, campaigns and shop sections. Built only with
// the debug tools.

namespace Orvane::Live::Debugger::Templates {

void RegisterAll();

}  // namespace Orvane::Live::Debugger::Templates
