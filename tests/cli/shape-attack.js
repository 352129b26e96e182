// The shape attack on pseudonyms: a pseudonym copy keeps the places of the
// dead in clear, so a masked value that kept the shape of its words (length,
// letter case, vowels, digits, punctuation) can be matched to the clear
// values of the same copy that have its shape. For every file of the corpus,
// this makes a copy with asterisks and one with pseudonyms, and counts
//   - masked places: each masked place of the pseudonym copy, paired with the
//     clear places of its shape; read back when its own place is one of them,
//     alone when it is the only one;
//   - name words: the words of names whose pseudonym the places read back
//     alone decode, word by word;
//   - masked parts: each part between commas, with a letter, of every masked
//     value outside names, paired with the parts of the copy's clear values;
//     read back when its own part is one of them.
// A value's own original is found by the order of the lines: the copy keeps
// every line's level and tag, and leaves out notes and what goes with them.
// Prints a line per file and the totals; with --check, fails when anything
// is read back.
// Usage: node shape-attack.js QUILLMASK_CLI CORPUS_DIR [--check]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const [cli, corpus, check] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmask-shape-'));

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const name = path.join(folder, entry.name);
    if (entry.isDirectory()) return filesUnder(name);
    return entry.isFile() && !name.endsWith('.md') ? [name] : [];
  });
}

// A file's text: UTF-16 by its byte order mark or a zero byte beside its
// first "0"; any other file byte for byte, which keeps a letter of several
// bytes as long as its pseudonym.
function textOf(file) {
  const bytes = fs.readFileSync(file);
  const at = bytes.indexOf(0x30);
  if ((bytes[0] === 0xFE && bytes[1] === 0xFF) || (at > 0 && bytes[at - 1] === 0)) {
    return new TextDecoder('utf-16be').decode(bytes);
  }
  if ((bytes[0] === 0xFF && bytes[1] === 0xFE) || (at >= 0 && bytes[at + 1] === 0)) {
    return new TextDecoder('utf-16le').decode(bytes);
  }
  return bytes.toString('latin1');
}

// Lines as GEDCOM lines: level, tag in capitals and value.
function linesOf(text) {
  return text.split(/\r\n|\n\r|\r|\n/).map((line) => {
    const match = /^[\s\uFEFF]*(\d+)[ \t]+(?:@[^@]*@[ \t]+)?([^\s]+)(?:[ \t](.*))?$/.exec(line);
    return match ? { level: Number(match[1]), tag: match[2].toUpperCase(), value: match[3] || '' } : null;
  }).filter((line) => line !== null);
}

// Each copy line's original: the next line of the input with its level and tag.
function originals(input, copy) {
  const found = [];
  let at = 0;
  for (const line of copy) {
    let i = at;
    while (i < input.length && (input[i].level !== line.level || input[i].tag !== line.tag)) i++;
    if (i < input.length) {
      found.push(input[i]);
      at = i + 1;
    } else {
      found.push(null);
    }
  }
  return found;
}

// A character's class: capital and small vowel and consonant, digit; any
// other stands for itself, and every character beyond ASCII for any.
function shapeOf(text) {
  let shape = '';
  for (const c of text) {
    if (c >= '0' && c <= '9') shape += 'd';
    else if (/[aeiouy]/.test(c)) shape += 'v';
    else if (/[AEIOUY]/.test(c)) shape += 'V';
    else if (/[a-z]/.test(c)) shape += 'c';
    else if (/[A-Z]/.test(c)) shape += 'C';
    else shape += c.charCodeAt(0) < 0x80 ? c : 'x';
  }
  return shape;
}

const wordsOf = (text) => text.split(/[^A-Za-z0-9\u0080-\uFFFF]+/).filter((word) => word !== '');
const partsOf = (text) => text.split(',').map((part) => part.trim()).filter((part) => /[A-Za-z\u0080-\uFFFF]/.test(part));
const kNameParts = new Set(['GIVN', 'SURN', 'NICK', 'NPFX', 'SPFX', 'NSFX', '_MARNM']);
const isMask = (value) => value === '******' || value === '++++++ /******/';

function attack(file) {
  const copyWith = (options) => {
    const copy = path.join(work, 'copy.ged');
    execFileSync(cli, ['-q', ...options, file, copy], { stdio: 'ignore' });
    return linesOf(textOf(copy));
  };
  const asterisks = copyWith(['--thorough']), pseudonyms = copyWith(['--thorough', '--pseudonyms']);
  if (asterisks.length !== pseudonyms.length) throw new Error(`${file}: the copies differ in their lines`);
  const input = originals(linesOf(textOf(file)), asterisks);

  const clearPlaces = new Map(), clearParts = new Set();
  const maskedPlaces = [], maskedParts = [], names = [];
  pseudonyms.forEach((line, i) => {
    const masked = isMask(asterisks[i].value);
    if (!masked) {
      if (line.tag === 'PLAC' && line.value !== '') {
        if (!clearPlaces.has(shapeOf(line.value))) clearPlaces.set(shapeOf(line.value), new Set());
        clearPlaces.get(shapeOf(line.value)).add(line.value);
      }
      for (const part of partsOf(line.value)) clearParts.add(part);
      return;
    }
    const original = input[i] === null ? null : input[i].value.trim();
    if (asterisks[i].value !== '******' || kNameParts.has(line.tag)) {
      names.push(line.value);
    } else {
      if (line.tag === 'PLAC') maskedPlaces.push({ value: line.value, original });
      if (original === null) return;
      const parts = partsOf(line.value), originalParts = partsOf(original);
      parts.forEach((part, k) => maskedParts.push({ part, original: parts.length === originalParts.length ? originalParts[k] : null }));
    }
  });

  const result = { places: maskedPlaces.length, readBack: 0, alone: 0, nameWords: 0, parts: maskedParts.length, partsReadBack: 0 };
  const decoded = new Map();
  for (const { value, original } of maskedPlaces) {
    const candidates = clearPlaces.get(shapeOf(value)) || new Set();
    if (original !== null && candidates.has(original)) result.readBack++;
    if (candidates.size !== 1) continue;
    result.alone++;
    const [place] = candidates, from = wordsOf(value), to = wordsOf(place);
    from.forEach((word, k) => { if (from.length === to.length) decoded.set(word.toLowerCase(), to[k]); });
  }
  const nameWords = new Set();
  for (const name of names) {
    for (const word of wordsOf(name)) if (decoded.has(word.toLowerCase())) nameWords.add(word.toLowerCase());
  }
  result.nameWords = nameWords.size;
  for (const { part, original } of maskedParts) {
    if (original !== null && clearParts.has(original) && shapeOf(part) === shapeOf(original)) {
      result.partsReadBack++;
      if (process.env.SHOW) console.log(`  ${part} <- ${original}`);
    }
  }
  return result;
}

const totals = { places: 0, readBack: 0, alone: 0, nameWords: 0, parts: 0, partsReadBack: 0 };
try {
  for (const file of filesUnder(corpus).sort()) {
    const result = attack(file);
    for (const key of Object.keys(totals)) totals[key] += result[key];
    console.log(`${path.relative(corpus, file)}: ${result.readBack} of ${result.places} masked places read back ` +
                `(${result.alone} alone), ${result.nameWords} name words decoded; ` +
                `${result.partsReadBack} of ${result.parts} masked parts read back`);
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`all: ${totals.readBack} of ${totals.places} masked places read back (${totals.alone} alone), ` +
            `${totals.nameWords} name words decoded; ${totals.partsReadBack} of ${totals.parts} masked parts read back`);
if (check === '--check' && totals.readBack + totals.nameWords + totals.partsReadBack > 0) process.exit(1);
