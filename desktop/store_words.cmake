# The words that describe the game wherever it is offered: the desktop's metainfo and the
# browser's page and manifest take them from here, so the two never say different things.

set(WEXHOLLOW_SUMMARY "Keep a 99-year-old grandmother alive until her 100th birthday")

# The content rating (OARS 1.1): each attribute with its level and the words the page's
# content note uses for it.
set(WEXHOLLOW_CONTENT_RATING
    "drugs-alcohol|moderate|drinking vodka"
    "drugs-narcotics|mild|pills taken to get high"
    "language-profanity|mild|mild swearing"
    "language-humor|moderate|crude humour"
    "language-discrimination|mild|a slur"
    "sex-themes|mild|sexual innuendo")

# The metainfo's content_attribute lines and the page's note, from that list.
set(WEXHOLLOW_CONTENT_ATTRIBUTES "")
set(content_words "")
foreach(entry ${WEXHOLLOW_CONTENT_RATING})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 attribute)
  list(GET fields 1 level)
  list(GET fields 2 words)
  string(APPEND WEXHOLLOW_CONTENT_ATTRIBUTES
         "    <content_attribute id=\"${attribute}\">${level}</content_attribute>\n")
  list(APPEND content_words "${words}")
endforeach()
string(STRIP "${WEXHOLLOW_CONTENT_ATTRIBUTES}" WEXHOLLOW_CONTENT_ATTRIBUTES)
list(POP_BACK content_words last_words)
list(JOIN content_words ", " WEXHOLLOW_CONTENT_NOTE)
set(WEXHOLLOW_CONTENT_NOTE "The game's jokes include ${WEXHOLLOW_CONTENT_NOTE} and ${last_words}.")
