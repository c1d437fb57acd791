// The program's own script brings the notice that the program cannot start; a script that does not
// come at all would leave the page silent behind a window that only looks alive. Loaded before it,
// this says so in the window's place, and offers to load the page again. The program's script shows
// its own failures with the same notice (molvendraCannotStart), which the single file carries too.
// The window's place says, in German, that the machine cannot start, and why; "Neu laden" has the focus.
function molvendraCannotStart(reason) {
  document.querySelectorAll('.prerendered').forEach(function (e) { e.remove(); });
  var notice = document.createElement('main');
  notice.className = 'notice unloaded';
  notice.setAttribute('role', 'alert');
  var heading = document.createElement('h1');
  heading.textContent = 'Der Automat konnte nicht geladen werden.';
  var why = document.createElement('p');
  why.textContent = reason;
  var again = document.createElement('button');
  again.type = 'button';
  again.textContent = 'Neu laden';
  again.addEventListener('click', function () { location.reload(); });
  var line = document.createElement('p');
  line.append(again);
  notice.append(heading, why, line);
  var footer = document.querySelector('footer.licences');
  if (footer)
    footer.before(notice);
  else
    document.body.append(notice);
  again.focus();
  performance.mark('molvendra-failed');
}
addEventListener('error', function (event) {
  var script = event.target;
  if (!(script instanceof HTMLScriptElement) || !/\/Molvendra(\.[0-9a-f]{8})?\.js$/.test(script.src))
    return;
  // The answer's status, where the browser tells it (the request's timing entry).
  var entry = performance.getEntriesByName(script.src)[0];
  var status = entry && entry.responseStatus;
  var reason = status === 404 ? 'Der Server hat das Programm nicht gefunden (Fehler 404).'
    : status >= 400 ? 'Der Server hat das Programm nicht geliefert (Fehler ' + status + ').'
    : navigator.onLine === false ? 'Dieses Gerät ist nicht mit dem Netz verbunden.'
    : 'Die Verbindung zum Server ist abgebrochen.';
  molvendraCannotStart(reason);
}, true);
