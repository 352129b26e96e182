// Holds each file's thorough copy (asterisks) to webtrees' rule of who may be
// alive (Individual::isDead in webtrees 2.x, app/Individual.php, with
// MAX_ALIVE_AGE 120), both read with read-gedcom, a GEDCOM reader written
// elsewhere. Per file it reports
// (a) the people webtrees keeps private, and the families it hides because a
//     member is private, whose record in the copy still shows a day, a month,
//     a phrase, a place or a coordinate; apart, those kept because of a bare
//     death line (no Y, date or place), which the copy reads as dead on purpose;
// (b) the people the copy protects although a plain rule says they are dead:
//     born more than 120 years before the run's year, or with a death line;
//     apart from those protected on purpose (a recent or undated death, a
//     privacy flag).
// It fails when (a) holds anyone without a bare death line, or (b) is 2% or
// more of the people the copy protects.
// Usage: node living-judge.js [--verbose] QUILLMASK_CLI FILE...
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { readGedcom, parseDate } = require('read-gedcom');

const kMaxAliveAge = 120;
const kMask = '******';
const kDeathTags = ['DEAT', 'BURI', 'CREM'];
const kBirthTags = ['BIRT', 'CHR', 'BAPM'];
const kCoordinateTags = ['MAP', 'LATI', 'LONG'];

const tagOf = (node) => (node.tag || '').toUpperCase();
const valueOf = (node) => (node.value || '').trim();
const kids = (node, tags) => node.children.filter((child) => [tags].flat().includes(tagOf(child)));
const isPointer = (value) => /^@[^@#][^@]*@$/.test(value);

// read-gedcom's tokenizer wants one blank between a line's level, identifier
// and tag and none before the level (edge-cases_mhftb8-export.ged has
// "0  _PUBLISH"), no identifier on a CONT or CONC, no empty line (LF CR
// line ends make one) and no control character in a value, and it reads
// UTF-16 only after a byte order mark. So lines are tidied that way, and
// UTF-16 is handed over as UTF-8, before it reads them; no date or place
// changes.
function readTree(file) {
  const bytes = fs.readFileSync(file);
  const utf16 = (bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0x30 && bytes[1] === 0) ? 'utf-16le'
    : (bytes[0] === 0xfe && bytes[1] === 0xff) || (bytes[0] === 0 && bytes[1] === 0x30) ? 'utf-16be' : null;
  const text = (utf16 ? new TextDecoder(utf16).decode(bytes) : bytes.toString('latin1'))
    .replace(/[\x00-\x08\x0b\x0c\x0e-\x1f]/g, ' ')
    .split(/\n\r|\r\n|\r|\n/).filter((line) => line.trim() !== '').join('\n')
    .replace(/^[ \t]*(\d+)[ \t]+(?:(@[^@\n]*@)[ \t]+)?(\S+)/gm, (line, level, xref, tag) =>
      [level, /^CON[CT]$/i.test(tag) ? null : xref, tag].filter(Boolean).join(' '));
  const tidied = Buffer.from(text, utf16 ? 'utf8' : 'latin1');
  const buffer = tidied.buffer.slice(tidied.byteOffset, tidied.byteOffset + tidied.length);
  return readGedcom(buffer, utf16 ? { forcedCharset: 'UTF-8' } : {})[0];
}

// Every line below a node in file order, leaving out the subtrees `skip` names.
function* linesBelow(node, skip = () => false) {
  for (const child of node.children) {
    if (skip(child)) continue;
    yield child;
    yield* linesBelow(child, skip);
  }
}

// read-gedcom's reading of a date, after two tidy-ups it lacks: runs of
// blanks ("ABT    1969", as PAF writes) made one, and a dual year
// ("1741/42", which it reads only after a day and month) made its later year.
function readDate(value) {
  return parseDate(value.trim().replace(/\s+/g, ' ').replace(/\b(\d{3,4})\/(\d{2,4})\b/g, (dual, first, second) => {
    const year = Number(first), cut = 10 ** second.length, end = Number(second);
    if (second.length >= first.length) return String(Math.max(year, end));
    return String(year - (year % cut) + end + (end < year % cut ? cut : 0));  // 1799/00 is 1800
  }));
}

// A date part's year on the Gregorian count. A year of one or two digits
// ("12 MAR 61") most likely means 19xx or 20xx, and so tells nothing (webtrees
// would read the year 61); French years (1 to 14) and B.C. years are years.
function gregorianYear({ calendar, year }) {
  if (year.isBce) return 1 - year.value;
  if (calendar.isFrenchRepublican) return 1792 + year.value;  // year 1 ended in 1793
  if (calendar.isHebrew) return year.value - 3760;           // a year ends in the autumn of this one
  if (calendar.isUnknown || year.value < 100) return null;
  return year.value;
}

// A date's latest possible year: the later year of all its parts (BET's and
// FROM … TO's both ends, so "FROM 1990 TO 1900" gives 1990). Like webtrees,
// which takes a date's maximum Julian day, BEF, AFT, ABT, CAL, EST and INT
// are read as the year they name. null when read-gedcom cannot read it.
function latestYear(value) {
  const date = readDate(value || '');
  if (date === null || !date.hasDate) return null;
  const years = [date.date, date.dateAfter, date.dateBefore, date.dateFrom, date.dateTo]
    .filter(Boolean).map(gregorianYear).filter((year) => year !== null);
  return years.length > 0 ? Math.max(...years) : null;
}

// Whether a date shows more than its years: a day, a month or a phrase's
// text. A value read-gedcom cannot read shows more when anything but date
// words, calendars and years is left in it; a masked value shows nothing.
function showsMoreThanYears(value) {
  if (value === '' || value === kMask) return false;
  const date = readDate(value);
  if (date !== null) {
    const parts = [date.date, date.dateAfter, date.dateBefore, date.dateFrom, date.dateTo].filter(Boolean);
    return parts.some((part) => part.month !== undefined) || (date.hasPhrase && !/^\**$/.test(date.phrase));
  }
  return value.replace(/\(\*+\)|@#D[^@]*@/g, ' ').split(/\s+/).some((word) => word !== '' &&
    !/^(\d{1,4}(\/\d{2,4})?|ABT|CAL|EST|BEF|AFT|BET|AND|FROM|TO|INT|B\.C\.|BCE|JULIAN|GREGORIAN|HEBREW|FRENCH_R)$/i.test(word));
}

// The people and families of a tree by identifier (the first record of each),
// and the links between them, through FAMC/FAMS and through HUSB/WIFE/CHIL.
function linksOf(root) {
  const people = new Map(), families = new Map();
  for (const record of root.children) {
    const records = { INDI: people, FAM: families }[tagOf(record)];
    if (records && record.pointer && !records.has(record.pointer)) records.set(record.pointer, record);
  }
  const sets = { spouses: new Map(), children: new Map(), fams: new Map(), famc: new Map() };
  const link = (family, person, asSpouse) => {
    if (!families.has(family) || !people.has(person)) return;
    const add = (map, key, value) => map.set(key, (map.get(key) || new Set()).add(value));
    add(asSpouse ? sets.spouses : sets.children, family, person);
    add(asSpouse ? sets.fams : sets.famc, person, family);
  };
  for (const [xref, record] of families) {
    for (const line of kids(record, ['HUSB', 'WIFE'])) link(xref, valueOf(line), true);
    for (const line of kids(record, 'CHIL')) link(xref, valueOf(line), false);
  }
  for (const [xref, record] of people) {
    for (const line of kids(record, 'FAMS')) link(valueOf(line), xref, true);
    for (const line of kids(record, 'FAMC')) link(valueOf(line), xref, false);
  }
  const of = (map) => (key) => [...(map.get(key) || [])];
  return { people, families, spouses: of(sets.spouses), children: of(sets.children), fams: of(sets.fams), famc: of(sets.famc) };
}

// webtrees' death line: "1 DEAT Y", or a DEAT, BURI or CREM with a level-2 DATE or PLAC.
const saysDead = (line) => /^Y/.test(valueOf(line)) || kids(line, ['DATE', 'PLAC']).some((child) => valueOf(child) !== '');
// A death line that does not say so, which the copy still reads as dead ("N" it reads as alive).
const isBareDeathLine = (line) => !saysDead(line) && valueOf(line).toUpperCase() !== 'N';
const level2Dates = (record) => record.children.flatMap((line) => kids(line, 'DATE')).map(valueOf).filter((value) => value !== '');

// Individual::isDead: why webtrees holds the person dead, or null (private).
function webtreesDeath(xref, links, runYear) {
  // The record's first level-2 date whose latest year lies more than `years` back.
  const datedBefore = (record, years) => level2Dates(record)
    .find((value) => { const year = latestYear(value); return year !== null && runYear - year > years; });
  const beyond = (person, years) => datedBefore(links.people.get(person), years);
  const record = links.people.get(xref);
  if (kids(record, kDeathTags).some(saysDead)) return 'a death line with Y, a date or a place';
  let date = beyond(xref, kMaxAliveAge);
  if (date) return `own date ${date}`;
  // All dates are recent; a dated birth makes the person alive.
  if (kids(record, 'BIRT').some((birth) => valueOf(birth) === '' && kids(birth, 'DATE').some((d) => valueOf(d) !== ''))) return null;
  for (const family of links.famc(xref)) {
    for (const parent of links.spouses(family)) if ((date = beyond(parent, kMaxAliveAge + 45))) return `parent ${parent}'s date ${date}`;
  }
  for (const family of links.fams(xref)) {
    if ((date = datedBefore(links.families.get(family), kMaxAliveAge - 10))) return `family ${family}'s date ${date}`;
    for (const spouse of links.spouses(family)) {
      if (spouse !== xref && (date = beyond(spouse, kMaxAliveAge + 40))) return `spouse ${spouse}'s date ${date}`;
    }
    for (const child of links.children(family)) {
      if ((date = beyond(child, kMaxAliveAge - 15))) return `child ${child}'s date ${date}`;
      for (const childFamily of links.fams(child)) {
        for (const grandchild of links.children(childFamily)) {
          if ((date = beyond(grandchild, kMaxAliveAge - 30))) return `grandchild ${grandchild}'s date ${date}`;
        }
      }
    }
  }
  return null;
}

// Why the copy protects a person on purpose though the plain rule says dead, or null.
function protectedOnPurpose(record, runYear) {
  const flagged = record.children.some((line) =>
    (tagOf(line) === 'RESN' && /^(confidential|privacy)$/i.test(valueOf(line))) ||
    (tagOf(line) === '_LIVING' && valueOf(line).toUpperCase() === 'Y') ||
    (tagOf(line) === 'EVEN' && kids(line, 'TYPE').some((type) => /^(LVG|Living)$/i.test(valueOf(type)))));
  if (flagged) return 'a privacy flag';
  const death = latestOf(record, kDeathTags), birth = latestOf(record, kBirthTags);
  if (death !== null && runYear - death < 20) return 'died less than 20 years ago';
  if (death === null && kids(record, kDeathTags).length > 0 && birth !== null && runYear - birth <= 110) return 'an undated death, born within 110 years';
  return null;
}
// The latest year of the level-2 dates under the record's lines of these tags, or null.
function latestOf(record, tags) {
  const years = kids(record, tags).flatMap((line) => kids(line, 'DATE')).map((date) => latestYear(date.value)).filter((year) => year !== null);
  return years.length > 0 ? Math.max(...years) : null;
}

// What a protected record may not show: a date with more than its years, a
// place, a coordinate; outside CHAN.
function exposed(record) {
  return [...linesBelow(record, (line) => tagOf(line) === 'CHAN')].filter((line) => {
    const tag = tagOf(line), value = valueOf(line);
    return (tag === 'DATE' && showsMoreThanYears(value)) || (tag === 'PLAC' && value !== '' && value !== kMask) ||
      kCoordinateTags.includes(tag);
  }).map((line) => `${tagOf(line)} ${valueOf(line)}`.trim());
}

// The dates, places and coordinates of a record that protecting it changes;
// not those under a pointer to a person (an ASSO), which that person's
// protection may change, nor notes, which the copy leaves out.
function evidence(record, people) {
  const skip = (line) => ['CHAN', 'NOTE', 'SNOTE'].includes(tagOf(line)) || (isPointer(valueOf(line)) && people.has(valueOf(line)));
  const lines = [...linesBelow(record, skip)];
  return {
    dates: lines.filter((line) => tagOf(line) === 'DATE').map(valueOf),
    places: lines.filter((line) => tagOf(line) === 'PLAC' && valueOf(line) !== '').map(valueOf),
    coordinates: lines.filter((line) => kCoordinateTags.includes(tagOf(line))).length,
  };
}
// What the copy changed as it would for a protected person (matched line by line).
function protectionShown(before, after) {
  const changes = [];
  before.dates.forEach((date, i) => {
    const copied = after.dates[i] || '';
    // A date that is no date becomes a masked phrase for everyone.
    const phrase = copied === kMask || copied === `(${kMask})`;
    if (showsMoreThanYears(date) && !showsMoreThanYears(copied) && !phrase) changes.push(`DATE ${date} -> ${copied}`);
  });
  before.places.forEach((place, i) => { if (place !== kMask && after.places[i] === kMask) changes.push(`PLAC ${place} -> ${kMask}`); });
  if (after.coordinates < before.coordinates) changes.push(`${before.coordinates - after.coordinates} coordinate lines removed`);
  return changes;
}
const judgeable = (before) => before.dates.some(showsMoreThanYears) || before.places.some((p) => p !== kMask) || before.coordinates > 0;

// A person's dated and death lines, to say why they were judged so.
const datesOf = (record) => record.children
  .filter((line) => kDeathTags.includes(tagOf(line)) || (tagOf(line) !== 'CHAN' && kids(line, 'DATE').length > 0))
  .map((line) => [tagOf(line), valueOf(line), ...kids(line, 'DATE').map(valueOf)].filter(Boolean).join(' ')).join('; ') || 'no dates';

function judge(cli, file, copyFile, verbose) {
  const original = readTree(file);
  execFileSync(cli, ['--thorough', file, copyFile], { stdio: 'ignore' });
  const copy = readTree(copyFile);
  const links = linksOf(original), copyPeople = linksOf(copy).people;
  // The run's year: the clock's, or the newest header or change date's.
  const stamps = [...kids(original, 'HEAD').flatMap((head) => kids(head, 'DATE')),
    ...[...linesBelow(original)].filter((line) => tagOf(line) === 'CHAN').flatMap((chan) => kids(chan, 'DATE'))];
  const runYear = Math.max(new Date().getFullYear(), ...stamps.map((date) => latestYear(date.value)).filter((y) => y !== null));

  const pairs = (tag) => [kids(original, tag), kids(copy, tag)];
  const [people, copiedPeople] = pairs('INDI'), [families, copiedFamilies] = pairs('FAM');
  if (people.length !== copiedPeople.length || families.length !== copiedFamilies.length) {
    return { failed: true, line: `copy has ${copiedPeople.length} INDI and ${copiedFamilies.length} FAM records, ` +
      `the original ${people.length} and ${families.length}` };
  }
  const death = new Map([...links.people.keys()].map((xref) => [xref, webtreesDeath(xref, links, runYear)]));
  const isPrivate = (xref) => links.people.has(xref) && death.get(xref) === null;
  const hasBareDeathLine = (xref) => kids(links.people.get(xref), kDeathTags).some(isBareDeathLine);

  const shown = { people: [], bare: [], families: [], bareFamilies: [] };
  const details = [];
  people.forEach((record, i) => {
    if (!isPrivate(record.pointer)) return;
    const kept = exposed(copiedPeople[i]);
    if (kept.length === 0) return;
    const bare = hasBareDeathLine(record.pointer);
    (bare ? shown.bare : shown.people).push(record.pointer);
    details.push(`  (a) ${record.pointer}${bare ? ' (bare death line)' : ''}: ${datesOf(record)}; copy keeps ${kept.join(' | ')}`);
  });
  let hidden = 0;
  families.forEach((record, i) => {
    const members = [...links.spouses(record.pointer), ...links.children(record.pointer)].filter(isPrivate);
    if (members.length === 0) return;
    hidden++;
    const kept = exposed(copiedFamilies[i]);
    if (kept.length === 0) return;
    const bare = members.every(hasBareDeathLine);
    (bare ? shown.bareFamilies : shown.families).push(record.pointer);
    details.push(`  (a) family ${record.pointer}${bare ? ' (its private members have bare death lines)' : ''}: ` +
      `private ${members.join(' ')}; copy keeps ${kept.join(' | ')}`);
  });

  let protectedCount = 0, unjudged = 0, onPurpose = 0;
  const needless = [];
  people.forEach((record, i) => {
    const before = evidence(record, links.people);
    if (!judgeable(before)) { unjudged++; return; }
    const changes = protectionShown(before, evidence(copiedPeople[i], copyPeople));
    if (changes.length === 0) return;
    protectedCount++;
    const birth = latestOf(record, kBirthTags);
    const plainlyDead = (birth !== null && runYear - birth > kMaxAliveAge) || kids(record, kDeathTags).length > 0;
    if (!plainlyDead) return;
    const purpose = protectedOnPurpose(record, runYear);
    if (purpose) onPurpose++;
    else needless.push(record.pointer);
    details.push(`  (b) ${record.pointer}${purpose ? ` (on purpose: ${purpose})` : ''}: ${datesOf(record)}; ` +
      `copy: ${changes.slice(0, 3).join(' | ')}`);
  });

  const share = protectedCount === 0 ? 0 : needless.length / protectedCount;
  const failed = shown.people.length + shown.families.length > 0 || share >= 0.02;
  const line = `run year ${runYear}; ${people.length} people, ${families.length} families; ` +
    `webtrees private: ${[...death.values()].filter((d) => d === null).length} people, ${hidden} families; ` +
    `(a) shown in the copy: ${shown.people.length} people, ${shown.families.length} families ` +
    `(with a bare death line: ${shown.bare.length} people, ${shown.bareFamilies.length} families); ` +
    `(b) protected although dead: ${needless.length} of ${protectedCount} protected (${(100 * share).toFixed(1)}%), ` +
    `${onPurpose} more on purpose, ${unjudged} people without a date or place to judge`;
  return { failed, line: verbose ? [line, ...details].join('\n') : line };
}

const args = process.argv.slice(2);
const verbose = args.includes('--verbose');
const [cli, ...files] = args.filter((arg) => arg !== '--verbose');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmask-judge-'));
let failures = 0;
try {
  for (const file of files) {
    let result;
    try {
      result = judge(cli, file, path.join(work, 'copy.ged'), verbose);
    } catch (error) {
      result = { failed: true, line: `not judged: ${error.constructor.name} ${error.message.split('\n')[0]}` };
    }
    if (result.failed) failures++;
    console.log(`${path.basename(file)}: ${result.failed ? 'FAILED' : 'ok'}; ${result.line}`);
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failures === 0 && files.length > 0 ? 0 : 1);
