// Connects the browser's events to a WebPage: mouse and touches on the
// canvas, visibility, leaving the page, window resizes and context loss.
#pragma once

namespace engine {

class WebPage;

// The page must outlive the tab (the callbacks keep a pointer to it).
void ConnectPageEvents(WebPage& page);

}  // namespace engine
