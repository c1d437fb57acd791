# The scenario files as the C++ suites reach them. Suites that run where they are built read them
# at run time (MOLVENDRA_SCENARIOS, the folder); the money test, also built for processors and
# systems where it cannot read this folder, gets the purchase table compiled in (PurchaseTable.h).
set(MOLVENDRA_SCENARIOS ${CMAKE_CURRENT_LIST_DIR})

# molvendra_purchase_table(TARGET SCOPE): PurchaseTable.h, the drinks of purchases.json as C++ data
# for the Drink table of tests/support/Drinks.h, on TARGET's include path (SCOPE: PRIVATE or
# INTERFACE). Written again whenever purchases.json changes.
function(molvendra_purchase_table target scope)
  set(json ${MOLVENDRA_SCENARIOS}/purchases.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
  file(READ ${json} text)
  string(JSON count LENGTH "${text}" drinks)
  math(EXPR last "${count} - 1")
  set(rows "")
  foreach(i RANGE ${last})
    string(JSON button GET "${text}" drinks ${i} button)
    string(JSON name GET "${text}" drinks ${i} name)
    string(JSON bits GET "${text}" drinks ${i} priceBits)
    string(JSON cents GET "${text}" drinks ${i} cents)
    string(APPEND rows "    {\"${button}\", \"${name}\", 0x${bits}, ${cents}},\n")
  endforeach()
  string(JSON empty GET "${text}" emptyTray)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/scenarios)
  file(CONFIGURE OUTPUT ${folder}/PurchaseTable.h CONTENT "// Written by tests/scenarios/Scenarios.cmake from purchases.json.
inline const Drink Drinks[] = {
${rows}};

inline constexpr const char* EmptyTray = \"${empty}\";
" @ONLY)
  target_include_directories(${target} ${scope} ${folder})
endfunction()
