// Reads every corpus file and its thorough copies, with asterisks and with
// pseudonyms, with read-gedcom, a GEDCOM reader written elsewhere, and fails
// when the reader takes the original but not a copy, finds other records
// in a copy than in the original less its notes, or cannot read a date that
// a copy wrote anew as a GEDCOM date: a masked one, as a phrase, or a living
// person's, with its years only. Prints one line per copy:
// the verdicts, the lines of both files and the copy's masked values.
// (UTF-16 files are counted with their zero bytes left out.)
// Usage: node read-copies.js QUILLMASK_CLI CORPUS_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { readGedcom, parseDate } = require('read-gedcom');

const [cli, corpus] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmask-reader-'));

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const name = path.join(folder, entry.name);
    if (entry.isDirectory()) return filesUnder(name);
    return entry.isFile() && !name.endsWith('.md') ? [name] : [];
  });
}

// The reader's verdict, and the tags of the records it found with how often each occurs.
function read(file) {
  const bytes = fs.readFileSync(file);
  try {
    const gedcom = readGedcom(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
    const records = {};
    for (const node of gedcom[0].children) records[node.tag] = (records[node.tag] || 0) + 1;
    return { ok: true, records };
  } catch (error) {
    return { ok: false, error: error.constructor.name };
  }
}

const lineCount = (file) => fs.readFileSync(file, 'latin1').replace(/\0/g, '').split(/\r\n|\r|\n/).filter((line) => line !== '').length;
const maskCount = (file) => (fs.readFileSync(file, 'latin1').replace(/\0/g, '').match(/ (\*{6}|\+{6} \/\*{6}\/)\r\n/g) || []).length;

// The values of a file's DATE and SDATE lines.
const dates = (file) => [...fs.readFileSync(file, 'latin1').replace(/\0/g, '')
  .matchAll(/^\s*\d+ +(?:@[^@ ]+@ +)?S?DATE (.+?)[\r\n]/gim)].map((match) => match[1]);

// Dates of the copy that the original does not hold, which read-gedcom
// cannot read.
function unreadableNewDates(original, copy) {
  const before = new Set(dates(original));
  return dates(copy).filter((date) => !before.has(date) && parseDate(date) === null);
}

let failures = 0;
try {
  for (const original of filesUnder(corpus).sort()) {
    for (const options of [['--thorough'], ['--thorough', '--pseudonyms']]) {
      const copy = path.join(work, 'copy.ged');
      execFileSync(cli, [...options, original, copy], { stdio: 'ignore' });
      const before = read(original), after = read(copy);
      let verdict = 'ok';
      if (before.ok && !after.ok) verdict = `FAILED: the copy is refused (${after.error})`;
      if (before.ok && after.ok) {
        delete before.records.NOTE;
        delete before.records.SNOTE;
        const expected = JSON.stringify(before.records), found = JSON.stringify(after.records);
        if (expected !== found) verdict = `FAILED: records ${found} instead of ${expected}`;
        const unreadable = unreadableNewDates(original, copy);
        if (unreadable.length > 0) verdict = `FAILED: dates read-gedcom cannot read: ${unreadable.slice(0, 5).join(' | ')}`;
      }
      if (verdict !== 'ok') failures++;
      const reads = (result) => (result.ok ? 'read' : `refused (${result.error})`);
      console.log(`${path.relative(corpus, original)} ${options.join(' ')}: original ${reads(before)}, ` +
                  `copy ${reads(after)}; lines ${lineCount(original)} -> ${lineCount(copy)}, ` +
                  `${maskCount(copy)} masked; ${verdict}`);
    }
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
