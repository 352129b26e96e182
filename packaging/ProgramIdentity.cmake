# What the desktop, the software centre and the Debian package say about the
# program. Needs the maker settings (store/CMakeLists.txt).

# The reverse-DNS id, from the maker's homepage: "https://www.example.com/"
# gives "com.example.quillmask". It names the desktop entry and the AppStream
# file, and is the window's desktop file name.
if(NOT QUILLMASK_MAKER_HOMEPAGE MATCHES "^[A-Za-z]+://([^/:?#]+)")
  message(FATAL_ERROR "QUILLMASK_MAKER_HOMEPAGE names no host: ${QUILLMASK_MAKER_HOMEPAGE}")
endif()
string(TOLOWER "${CMAKE_MATCH_1}" host)
string(REGEX REPLACE "^www\\." "" host "${host}")
string(REPLACE "-" "_" host "${host}")  # ids take no hyphens
string(REPLACE "." ";" host_parts "${host}")
list(REVERSE host_parts)
list(JOIN host_parts "." QUILLMASK_MAKER_DOMAIN_REVERSED)
set(QUILLMASK_APP_ID "${QUILLMASK_MAKER_DOMAIN_REVERSED}.quillmask")

set(QUILLMASK_MAINTAINER "${QUILLMASK_MAKER_NAME} <${QUILLMASK_MAKER_EMAIL}>")

# Summaries and descriptions. A description is one text whose paragraphs
# an empty line separates, never a list: a ";" in a paragraph would split it.
set(QUILLMASK_SUMMARY_EN "Make an anonymised copy of a GEDCOM file")
set(QUILLMASK_SUMMARY_NL "Maak een geanonimiseerde kopie van een GEDCOM-bestand")
set(QUILLMASK_DESCRIPTION_EN
  "Quillmask makes an anonymised copy of a GEDCOM genealogy file, so that the
file can be sent to someone as test material without giving away the people
in it: name lines are masked, notes are removed together with their
continuation lines, and every other line is copied as it stands. The input
file is never modified.

A thorough run reads the file as GEDCOM: it removes every note with
everything below it, keeps a value only where it has a known safe shape
(dates, places, sexes, pointers, GEDCOM's own words) and masks every other,
keeping each line's level and tag, so that the copy keeps the sender's
structure and still reads as valid GEDCOM.

The window speaks Dutch. The command-line program quillmask-cli does the
same work in scripts and pipes.")
set(QUILLMASK_DESCRIPTION_NL
  "Quillmask maakt een geanonimiseerde kopie van een genealogisch
GEDCOM-bestand, zodat het bestand als testmateriaal naar iemand gestuurd kan
worden zonder de personen erin prijs te geven: naamregels worden gemaskeerd,
notities vervallen met hun vervolgregels en elke andere regel wordt
overgenomen zoals hij is. Het gelezen bestand wordt nooit gewijzigd.

Grondig anonimiseren leest het bestand als GEDCOM: elke notitie vervalt met
alles eronder, en van elke andere regel blijft alleen een waarde van een
bekende veilige vorm staan (data, plaatsen, geslacht, verwijzingen, de vaste
woorden van GEDCOM); al het andere wordt gemaskeerd met behoud van niveau en
label van elke regel, zodat de kopie de structuur van de afzender houdt en
geldige GEDCOM blijft.

Het opdrachtregelprogramma quillmask-cli doet hetzelfde werk in scripts en
pijplijnen.")

# The release date is the date of the newest changelog entry.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in signoffs REGEX "^ -- ")
list(GET signoffs 0 newest)
if(NOT newest MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "No date in the newest changelog entry: ${newest}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
set(QUILLMASK_RELEASE_DATE "${year}-${month}-${day}")

# Who holds the copyright, and since when: the package's copyright file and
# quillmask-cli --version.
set(QUILLMASK_COPYRIGHT "2006-${year} ${QUILLMASK_MAKER_NAME}")
