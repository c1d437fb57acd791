// Loads the browser's number formats while the page's program is still on its way: the first
// number format a page makes costs the browser 15 to 20 ms, and every later one next to nothing.
// The program asks for the decimal separator as it starts.
'use strict';

new Intl.NumberFormat(navigator.language).formatToParts(1.5);
