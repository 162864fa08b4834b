/*
 * Maps a text key and twelve text columns to fields. With no numeric column, a conversion can
 * never fail here; SetRow rejects a record only when it has fewer than thirteen cells.
 */
#include "data/local_stringRow.h"

std::span<const TableColumn<local_stringRow>> local_stringRow::Columns() {
  static const TableColumn<local_stringRow> columns[] = {
      {"id", &local_stringRow::id},           {"text_kr", &local_stringRow::text_kr},
      {"text_en", &local_stringRow::text_en}, {"text_de", &local_stringRow::text_de},
      {"text_hi", &local_stringRow::text_hi}, {"text_ru", &local_stringRow::text_ru},
      {"text_br", &local_stringRow::text_br}, {"text_tw", &local_stringRow::text_tw},
      {"text_it", &local_stringRow::text_it}, {"text_fr", &local_stringRow::text_fr},
      {"text_es", &local_stringRow::text_es}, {"text_jp", &local_stringRow::text_jp},
      {"text_tr", &local_stringRow::text_tr},
  };
  return columns;
}
