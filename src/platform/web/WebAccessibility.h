// What a screen reader finds and hears in a page. The component layer decides the content (names,
// which captions leave the tree, the message after a click, the heading, the reading order); this
// file only presents it: as aria attributes, a live region, heading elements and the order of the
// elements in the page.
#pragma once

#include <string>
#include <vector>

#include "WebDom.h"

namespace WebAccessibility {

// A form's live region, outside its controls: a screen reader says what it is given, wherever the
// focus is.
Dom::val CreateLiveRegion();
// Says `message` from the live region.
void Announce(Dom::val& region, const std::string& message);

// What a screen reader calls the element, and says of it beside that; "" for none.
void SetName(const Dom::val& element, const std::string& name);
void SetDescription(const Dom::val& element, const std::string& description);
// Leaves the element out of a screen reader's tree, or puts it back.
void SetHidden(const Dom::val& element, bool hidden);
// The element of id `labelId` names `element`; "" for none.
void SetLabelledBy(const Dom::val& element, const std::string& labelId);

// A label's name where it differs from its text: `spoken`, a child of `label` made as it is first
// needed, holds the name, and `shown`, the text, leaves the tree; "" undoes that.
void SpeakInsteadOfText(const Dom::val& label, const Dom::val& shown, Dom::val& spoken, const std::string& name);
// The tag of an element that heads its window at `level`: h1 to h6; a div for 0, heading nothing.
std::string HeadingTag(int level);

// A screen reader reads the page in the order of its elements: `elements` come last on `client`,
// in this order; their places on the screen are their own.
void SetReadingOrder(const Dom::val& client, const std::vector<Dom::val>& elements);

}  // namespace WebAccessibility
