-- helper: liberacao_vigente. The days a price release is in force (LiberacaoPreco.h): from its
-- first day to its final day, or that single day without a final one; the day is today when none
-- is given. Read by the price and release-waiting functions, so that both apply the same releases.
CREATE OR REPLACE FUNCTION novra_ven.pkg_tabela_preco$liberacao_vigente(p_inicio timestamp, p_fim timestamp, p_dia timestamp)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT date_trunc('day', p_inicio) <= date_trunc('day', coalesce(p_dia, ora.ora_sysdate()))
     AND date_trunc('day', coalesce(p_fim, p_inicio)) >= date_trunc('day', coalesce(p_dia, ora.ora_sysdate()))
$$;
