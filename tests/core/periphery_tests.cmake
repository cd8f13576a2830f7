qov_add_test(tst_conversions ${CMAKE_CURRENT_LIST_DIR}/tst_conversions.cpp)
qov_add_test(tst_projectdoc ${CMAKE_CURRENT_LIST_DIR}/tst_projectdoc.cpp)
qov_add_test(tst_fotos ${CMAKE_CURRENT_LIST_DIR}/tst_fotos.cpp UI)
qov_add_test(tst_hilfe ${CMAKE_CURRENT_LIST_DIR}/tst_hilfe.cpp UI)
