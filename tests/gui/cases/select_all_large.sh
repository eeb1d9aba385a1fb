# "Selecionar Todos" over more than a thousand load lists ticks them all quickly.
gui_demo
# 1,075 copies of the pending load list 7001, each with a copy of its order 8001 and item: with
# the demo's 7001 and 7005, 1,077 pending load lists.
copy() {  # table key-column source-key new-key-expression [column=expression...]
  local table=$1 key=$2 source=$3 expr=$4
  shift 4
  local sets="$key = $expr"
  for s in "$@"; do sets="$sets, $s"; done
  echo "CREATE TEMP TABLE c AS SELECT * FROM \"$table\" WHERE $key = $source;
        CREATE TEMP TABLE m AS SELECT c.*, n.i AS k FROM c, n;
        UPDATE m SET $sets;
        ALTER TABLE m DROP COLUMN k;
        INSERT INTO \"$table\" SELECT * FROM m;
        DROP TABLE c; DROP TABLE m;"
}
gui_sql "CREATE TEMP TABLE n(i INTEGER);
         WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 1075) INSERT INTO n SELECT i FROM s;
         $(copy NOVRA_VEN.ROMANEIO SEQUENCIAL_ROMANEIO 7001 '100000 + k')
         $(copy NOVRA_VEN.PEDIDO SEQUENCIAL_PEDIDO 8001 '200000 + k' 'SEQUENCIAL_ROMANEIO = 100000 + k' 'NUMERO_PEDIDO = 200000 + k')
         $(copy NOVRA_VEN.ITEM_PEDIDO SEQUENCIAL_ITEM_PEDIDO 80011 '300000 + k' 'SEQUENCIAL_PEDIDO = 200000 + k')"
gui_host
gui_wait '^window class=TF_Faturamento .*active=1' 30
gui_wait '^grid name=cxGrid1DBTableView1 rows=1077 checked=0 ' 30
start=$(date +%s%N)
gui_click '^widget .* name=b_SelecionarTodos '
gui_wait '^grid name=cxGrid1DBTableView1 rows=1077 checked=1077 ' 30
ms=$((($(date +%s%N) - start) / 1000000))
echo "select-all over 1077 load lists: ${ms} ms (the probe looks every 100 ms)"
[ "$ms" -lt "${GUI_SELECT_ALL_MS:-1500}" ] || gui_fail "select-all took ${ms} ms"
