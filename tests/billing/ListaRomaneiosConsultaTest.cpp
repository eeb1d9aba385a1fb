// The billing workspace's load-list search counts each order's notes once for the period (a named
// subquery of the period's orders and their notes, each of the two ways a note belongs to an
// order through its own index), reaches an order's agent from the order and reads a load list's
// multi-CT-e items once; the former statement, with two counting subqueries per order and three
// for the items, is kept here as the reference. Both give the same columns, rows and order on the
// demo database and on a small set made to tell them apart: notes remitted on account of another
// order (of the period and not), notes without an origin, of origin 'M', of every situation,
// generated notes of a category with and without documents of no fiscal value, an order on
// re-delivery, a load list under a master, one outside the period, one cancelled, one of orders
// with nothing to bill, agents that are a marchand of the client's entity, of another entity, or
// not one, and multi-CT-e items all integrated, one not (Null), and none.
#include "TestDatabase.h"
#include "billing/U_Faturamento_SQL.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// The statement as it was.
const char *const kReferencia = R"(SELECT /*PRG# 4405*/ Y.* FROM (
SELECT X.*, NVL(X.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_TRANSBORDO, 0 SELECAO_EDOC,
       NVL(X.VALOR_FRETE, 0) * NVL(X.CAPACIDADE_CARGA, 0) + NVL(X.DESPESA_ADICIONAL_PEDIDO, 0) TOTAL_FRETE_ROMANEIO,
       CASE WHEN X.MULTI_CTE = 'I' THEN 'Integrado' ELSE 'Pendente' END SITUACAO_MULTI_CTE,
       CASE
         WHEN (X.PEDIDOS_FATURADOS < X.PEDIDOS AND X.PLACA_VEICULO IS NOT NULL AND X.UF_PLACA IS NOT NULL AND X.NUMERO_LACRE IS NOT NULL)
           OR (X.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND X.DATA_FATURAMENTO IS NULL) THEN 'A'
         WHEN X.PEDIDOS_FATURADOS < X.PEDIDOS AND X.CODIGO_MODALIDADE_FRETE = 9 AND X.NUMERO_LACRE IS NOT NULL THEN 'A'
         WHEN X.PEDIDOS_FATURADOS < X.PEDIDOS AND (X.PLACA_VEICULO IS NULL OR X.UF_PLACA IS NULL OR X.NUMERO_LACRE IS NULL) THEN 'P'
         WHEN X.NOTAS_IMPRESSAS < X.NOTAS_FISCAIS THEN 'F'
         WHEN X.NOTAS_IMPRESSAS > 0 AND X.NOTAS_IMPRESSAS >= X.NOTAS_FISCAIS THEN 'I'
         WHEN X.PEDIDOS_FATURADOS >= X.PEDIDOS THEN 'F'
         ELSE 'P'
       END TIPO_ROMANEIO
  FROM (
SELECT R.*,
       CASE WHEN PES.ID_PESAGEM IS NOT NULL THEN TRIM(PES.PLACA) || ' - ' || TO_CHAR(PES.DATA_TARA, 'DD/MM/YYYY HH24:mi:ss') END DESCRICAO_PESAGEM,
       CASE WHEN EMP.RAMO_ATIVIDADE = 'AGRI'
            THEN (SELECT MAX(CLI.RAZAO_SOCIAL) FROM NOVRA_VEN.PEDIDO PC JOIN NOVRA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PC.CODIGO_CLIENTE
                   WHERE PC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
            ELSE SUBSTR(R.OBSERVACOES, 1, 1024) END OBSERVACOES_ROMANEIO,
       TO_DATE(TRUNC(R.DATA)) DATA_ROMANEIO,
       RV.DESCRICAO DESCRICAO_REGIAO_VENDA, T.RAZAO_SOCIAL, EMP.RAMO_ATIVIDADE,
       MOT.NOME MOTORISTA_NOME, EN1.NOME ENTREGADOR_NOME, EN2.NOME ENTREGADOR_NOME2,
       SUBSTR(NOVRA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO,
       SE.CODIGO_SETOR_ENTREGA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
       CASE WHEN AE.ID_ARMAZEM_EXPORTACAO IS NOT NULL THEN AE.ID_ARMAZEM_EXPORTACAO || ' - ' || AE.NOME END DESC_ARMAZEM,
       NE.NOTA_ENTRADA NOTA_ENTRADA, NE.DATA_EMISSAO,
       (SELECT MAX(CFG.FORMA_FATURAMENTO) FROM NOVRA.CONFIG_NOVRA CFG) FORMA_FATURAMENTO,
       PP.CODIGO_PRODUTO, PP.DESCRICAO DESC_PRODUTO,
       NVL(AG.PEDIDOS_FATURADOS, 0) PEDIDOS_FATURADOS, NVL(AG.PEDIDOS, 0) PEDIDOS,
       NVL(AG.OBRIGA_CONFERENCIA_PESAGEM, 0) OBRIGA_CONFERENCIA_PESAGEM, NVL(AG.NOTAS_FISCAIS, 0) NOTAS_FISCAIS,
       NVL(AG.NOTAS_IMPRESSAS, 0) NOTAS_IMPRESSAS, NVL(AG.QUANTIDADE_BOLETOS, 0) QUANTIDADE_BOLETOS,
       NVL(AG.QUANTIDADE_DUPLICATAS, 0) QUANTIDADE_DUPLICATAS, NVL(AG.DESPESA_ADICIONAL_PEDIDO, 0) DESPESA_ADICIONAL_PEDIDO,
       CASE WHEN (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) > 0
             AND (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
               = (SELECT SUM(NVL(IM.INTEGRADO, 0)) FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
            THEN 'I' ELSE 'P' END MULTI_CTE,
       (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO PM
          JOIN NOVRA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE
          JOIN NOVRA_VEN.REPRESENTANTE RM ON RM.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE AND RM.ID_ENTIDADE = CM.ID_ENTIDADE
          JOIN NOVRA_FIN.TIPO_COMISSAO TCM ON TCM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO AND TCM.COMPOSICAO = 'R'
         WHERE PM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) MARCHANT,
       NVL(VEI.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,
       CASE WHEN NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1
            THEN (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IM.CTE_CHAVE_ACESSO IS NOT NULL)
            WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0
            ELSE (SELECT COUNT(DISTINCT CN.ID_CONHECIMENTO_TRANSPORTE) FROM NOVRA_FIS.CONHECIMENTO_NOTA_SAIDA CN
                    JOIN NOVRA_MAT.NOTA_SAIDA NC ON NC.SEQUENCIAL_NOTA_SAIDA = CN.SEQUENCIAL_NOTA_SAIDA
                   WHERE NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) END QTD_CTE,
       CASE WHEN NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1
            THEN (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                     AND IM.CTE_CHAVE_ACESSO IS NOT NULL AND IM.CTE_SITUACAO = 'A')
            WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0
            ELSE (SELECT COUNT(DISTINCT CN.ID_CONHECIMENTO_TRANSPORTE) FROM NOVRA_FIS.CONHECIMENTO_NOTA_SAIDA CN
                    JOIN NOVRA_MAT.NOTA_SAIDA NC ON NC.SEQUENCIAL_NOTA_SAIDA = CN.SEQUENCIAL_NOTA_SAIDA
                    JOIN NOVRA_FIS.CONHECIMENTO_TRANSPORTE CT ON CT.ID_CONHECIMENTO_TRANSPORTE = CN.ID_CONHECIMENTO_TRANSPORTE
                   WHERE NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND CT.SITUACAO = 'A') END QTD_CTE_AUTORIZADOS,
       TO_DATE((SELECT MAX(ND.DATA_SAIDA) FROM NOVRA_MAT.NOTA_SAIDA ND WHERE ND.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)) DATA_FATURAMENTO,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL WHEN T.GERA_MDFE_AUTOMATICO = 1 THEN 'Sim' ELSE 'Não' END GERA_MDFE_AUTOMATICO,
       (SELECT MAX(VM.ID_MDFE) FROM NOVRA_FIS.V_MDFE VM WHERE VM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) ID_MDFE,
       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_VEN.ROMANEIO RF WHERE RF.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO
                                                           AND RF.SEQUENCIAL_ROMANEIO <> R.SEQUENCIAL_ROMANEIO) THEN 1 ELSE 0 END RM,
       EMP.CEP PRODUTO_PREDOMINANTE_CEP,
       CASE PAR.LAYOUT_INTEGRACAO
         WHEN 'P' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente', '1', 'Carregamento Confirmado', '2', 'Viagem em Liberacao',
                              '3', 'Viagem Liberada', 'Pendente')
         WHEN 'T' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente', '1', 'Agendada', '2', 'Efetivada', '3', 'Cancelada', 'Pendente')
         WHEN 'X' THEN CASE WHEN R.ID_INTEGRACAO_RAVEX IS NOT NULL AND R.ID_VIAGEM_MONITORAMENTO IS NOT NULL
                             AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PX WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                AND PX.ID_INTEGRACAO_RAVEX IS NULL AND PX.ID_ENTREGA_MONITORAMENTO IS NULL)
                             AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NX
                                               JOIN NOVRA_NFE.NOTA_FISCAL FX ON FX.ID_NOTA_FISCAL = NX.ID_NOTA_FISCAL
                                              WHERE NX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND FX.SITUACAO = 'A'
                                                AND FX.ID_INTEGRACAO_MONITORAMENTO IS NULL)
                             AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NX
                                               JOIN NOVRA_NFE.NOTA_FISCAL FX ON FX.ID_NOTA_FISCAL = NX.ID_NOTA_FISCAL
                                               JOIN NOVRA_NFE.ITEM_NOTA IX ON IX.ID_NOTA_FISCAL = FX.ID_NOTA_FISCAL
                                              WHERE NX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND FX.SITUACAO = 'A'
                                                AND IX.ID_INTEGRACAO_MONITORAMENTO IS NULL)
                            THEN 'Enviada' ELSE 'Pendente' END
       END MONITORAMENTO
  FROM NOVRA_VEN.ROMANEIO R
  LEFT JOIN NOVRA_PEC.PESAGEM PES ON PES.ID_PESAGEM = R.ID_PESAGEM
  LEFT JOIN NOVRA_VEN.REGIAO_VENDA RV ON RV.CODIGO_REGIAO_VENDA = R.CODIGO_REGIAO_VENDA
  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN NOVRA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN NOVRA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN NOVRA_RH.FUNCIONARIO EN1 ON EN1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
  LEFT JOIN NOVRA_RH.FUNCIONARIO EN2 ON EN2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
  LEFT JOIN NOVRA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
  LEFT JOIN NOVRA_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
  LEFT JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN NOVRA_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE
  LEFT JOIN NOVRA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN NOVRA_FRO.EQUIPAMENTO VEI ON VEI.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN (SELECT NVL(RA.SEQUENCIAL_ROMANEIO_MESTRE, RA.SEQUENCIAL_ROMANEIO) MESTRE,
       SUM(CASE WHEN EC.TIPO = 'CA' THEN 1 ELSE 0 END) QUANTIDADE_DUPLICATAS,
       SUM(CASE WHEN EC.TIPO = 'CO' THEN 1 ELSE 0 END) QUANTIDADE_BOLETOS,
       SUM(CASE WHEN P.SITUACAO = 'F' THEN CASE WHEN NVL(P.REENTREGA, 0) = 0 THEN 1 ELSE (SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F' AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = RA.SEQUENCIAL_ROMANEIO) END ELSE 0 END) PEDIDOS_FATURADOS,
       SUM(CASE WHEN NVL(P.SITUACAO, ' ') <> 'C' THEN 1 ELSE 0 END) PEDIDOS,
       SUM(NVL(P.DESPESA_ADICIONAL, 0)) DESPESA_ADICIONAL_PEDIDO,
       SUM(CASE WHEN NVL(P.REENTREGA, 0) = 0 THEN (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) AND NS.ORIGEM <> 'M') ELSE (SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F' AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = RA.SEQUENCIAL_ROMANEIO) END) NOTAS_FISCAIS,
       SUM(CASE WHEN NVL(P.REENTREGA, 0) = 0 THEN (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) AND (NS.SITUACAO IN ('C', 'R', 'I') OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0))) ELSE (SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F' AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = RA.SEQUENCIAL_ROMANEIO) END) NOTAS_IMPRESSAS,
       MAX(NVL(CP.OBRIGA_CONFERENCIA_PESAGEM, 0)) OBRIGA_CONFERENCIA_PESAGEM
  FROM NOVRA_VEN.ROMANEIO RA
  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RA.SEQUENCIAL_ROMANEIO
  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE RA.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)
 GROUP BY NVL(RA.SEQUENCIAL_ROMANEIO_MESTRE, RA.SEQUENCIAL_ROMANEIO)) AG ON AG.MESTRE = NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)
 WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND NVL(R.TRANSBORDO_CARGA, 0) = 0
   AND NVL(R.SITUACAO, ' ') <> 'C'
   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PD
                     JOIN NOVRA_MAT.NOTA_SAIDA NS ON (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PD.SEQUENCIAL_PEDIDO OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO))
                     JOIN NOVRA_MAT.NOTA_DEVOLUCAO DV ON DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                    WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
       ) X
 WHERE X.PEDIDOS > 0
) Y
 WHERE (Y.TIPO_ROMANEIO = 'P' AND :PENDENTES = 1)
    OR (Y.TIPO_ROMANEIO = 'A' AND :APTOS = 1)
    OR (Y.TIPO_ROMANEIO = 'F' AND :FATURADOS = 1)
    OR (Y.TIPO_ROMANEIO = 'I' AND :AURORIZADOS = 1)
 ORDER BY Y.DATA, Y.SEQUENCIAL_ROMANEIO DESC)";

// Fills only the name and the value and leaves the other fields of db::Param at their defaults, so
// it serves for values known not to be null. Columns that may be null spell out the whole
// db::Param with a FieldType, because an empty QVariant carries no type of its own. The name is
// given without the colon it has in the statement.
db::Param p(const char *nome, const QVariant &v) { return db::Param{QString::fromLatin1(nome), v}; }

// Holds no state: its helpers are static and take the TestDatabase they work on, so each test
// opens its own database and nothing carries over from one test to another.
class ListaRomaneiosConsulta : public ::testing::Test {
protected:
    // Serves the inserts, whose result the callers ignore, as well as the two searches, whose
    // columns and rows comparaComReferencia reads.
    static db::ExecResult run(TestDatabase &d, const QString &sql, const db::ParamList &params = {})
    {
        return d.host().connection().execute(sql, params);
    }
    // Turns a row into one string so that whole rows can be compared and printed. A null becomes
    // "<null>", which keeps it apart from an empty string, and toString makes the value count and
    // not its variant type: an integer 1 and a double 1.0 both give "1".
    static QString texto(const std::vector<QVariant> &row)
    {
        QStringList t;
        for (const QVariant &v : row)
            t << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return t.join(QLatin1Char('|'));
    }
    // Both statements on the same binds: the same column names, and row by row (the order is by
    // day and load list, one row a load list) the same values. The new statement's rows.
    static db::ExecResult comparaComReferencia(TestDatabase &d, const db::ParamList &binds, size_t linhasMinimas)
    {
        // Both statements run with the same bind list on the same database and with no write
        // between them, so a difference in the rows can come only from the statements.
        const db::ExecResult novo = run(d, faturamento_sql::romaneios(), binds);
        const db::ExecResult antigo = run(d, QString::fromUtf8(kReferencia), binds);
        // The names are kept in column order, so a column that moved fails just as one that is
        // missing does. Matching positions are also what makes the joined row texts below
        // comparable.
        QStringList nomesNovo, nomesAntigo;
        for (const db::ColumnInfo &c : novo.result.columns)
            nomesNovo << c.name;
        for (const db::ColumnInfo &c : antigo.result.columns)
            nomesAntigo << c.name;
        EXPECT_EQ(nomesNovo, nomesAntigo);
        // Two empty results would be equal and prove nothing, so the caller says how many rows the
        // case must give at least; 0 switches this off where an empty list is a valid answer.
        // EXPECT is used and not ASSERT, so the rows are still compared and returned after a
        // failure here.
        EXPECT_GE(novo.result.rows.size(), linhasMinimas);
        QStringList linhasNovo, linhasAntigo;
        for (const auto &row : novo.result.rows)
            linhasNovo << texto(row);
        for (const auto &row : antigo.result.rows)
            linhasAntigo << texto(row);
        // Compares ordered lists, so a missing, repeated or displaced row fails as well as a
        // changed value. On the March set the order is 501 (day 3), 502 (day 5), 503 (day 9).
        EXPECT_EQ(linhasNovo, linhasAntigo);
        // Handing the rows back lets a test check absolute numbers too, since agreement alone
        // would not show that both statements count correctly.
        return novo;
    }
};

// The flags in estados follow the order pending, able to be billed, billed, printed, that is
// TIPO_ROMANEIO 'P', 'A', 'F' and 'I'. The reference to an array of exactly four makes a list of
// another length fail to compile. An empresa of 0 means every company, through the statement's
// ":CODIGO_EMPRESA = 0 OR" test.
db::ParamList binds(const QDateTime &de, const QDateTime &ate, int empresa, const int (&estados)[4])
{
    // The names must match the statement's binds letter for letter, AURORIZADOS included. The
    // period and the company appear more than once in the reference but are given once here,
    // because binding goes by name.
    return {p("DATA_INICIAL", de),        p("DATA_FINAL", ate),        p("CODIGO_EMPRESA", empresa), p("PENDENTES", estados[0]),
            p("APTOS", estados[1]),       p("FATURADOS", estados[2]),  p("AURORIZADOS", estados[3])};
}

// Inserts nothing and knows no expected numbers: whatever rows the database holds, the two
// statements must agree on them.
TEST_F(ListaRomaneiosConsulta, TheDemoDatabasesLoadListsGiveTheReferenceRows)
{
    TestDatabase d(true);
    // A period of a century, wide enough that the date filter hardly takes part; the edges of a
    // period are the matter of the other test.
    const QDateTime de(QDate(2000, 1, 1), QTime(0, 0)), ate(QDate(2100, 12, 31), QTime(23, 59, 59));
    // All four states, then only pending ('P') and billed ('F'), so that the outer filter on
    // TIPO_ROMANEIO is also seen leaving rows out.
    const int todos[4] = {1, 1, 1, 1}, alguns[4] = {1, 0, 1, 0};
    for (int empresa : {0, 1}) {
        // Adds the company to any failure message, as the same two comparisons run for 0 (all
        // companies) and for 1.
        SCOPED_TRACE(empresa);
        // Needs at least one load list with orders to bill, both over all companies and in company
        // 1 alone.
        comparaComReferencia(d, binds(de, ate, empresa, todos), 1);
        // The minimum is 0 because a choice of states may rightly leave the list empty.
        comparaComReferencia(d, binds(de, ate, empresa, alguns), 0);
    }
}

// Builds load lists, then orders with their items, then notes, each group using ids inserted
// before it. Each row sets one case apart, so changing a single one usually shifts the counts
// expected at the end.
TEST_F(ListaRomaneiosConsulta, NotesOfEveryKindAndMarchandAgentsGiveTheReferenceRows)
{
    // Opened without the argument the other test passes; the rows this test relies on are the ones
    // it inserts itself.
    TestDatabase d;
    // Rows the orders point to. The two charge types feed separate counters: 'CO' goes to
    // QUANTIDADE_BOLETOS and 'CA' to QUANTIDADE_DUPLICATAS. An agent counts for MARCHANT only if
    // its entity is the client's and its commission type is of composition 'R'; 602 shares entity
    // 3002 with client 1002 but has composition 'V', so only the second condition rejects it.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE) VALUES (1, 'Frigorifico', '11222333000181', 'TO', 'FRIG')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (31, 'Boleto', 'CO')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (32, 'Duplicata', 'CA')",
             // 41 makes documents of no fiscal value (its generated notes count as printed), 42 does not.
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (41, 'Remessa', 1)",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (42, 'Venda', 0)",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (51, 501, 'Dianteiro bovino')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL, CODIGO_MATERIAL) VALUES (61, 101, 'Dianteiro', 51, 501)",
             "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (1001, 'Acougue Um', 'TO', 3001)",
             "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (1002, 'Mercado Dois', 'TO', 3002)",
             "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (1003, 'Casa Tres', 'TO', 3003)",
             "INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (44, 'Marchand', 'R')",
             "INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (45, 'Vendedor', 'V')",
             // 601 a marchand of client 1001's entity; 602 a plain seller.
             "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (601, 'Marchand Um', 3001, 44)",
             "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (602, 'Vendedor Dois', 3002, 45)",
         })
        run(d, QString::fromUtf8(sql));
    // Load lists: 501-503 and 505-506 in March, 504 in February; 502 under master 501, 503 its own
    // master; 505 cancelled; 506's order has nothing to bill.
    struct Romaneio {
        // dia counts from 1 as the first of March 2026, and values below 1 run back into February:
        // -10 is eleven days before 1 March, which is 18 February.
        int romaneio, dia;
        // Null leaves the load list in a group of its own, because the statement groups by
        // NVL(master, own number). A list naming itself, like 503, lands in the same place as one
        // with no master, like 501.
        QVariant mestre;
        // A 'C' takes the load list out of the result, whatever its orders are.
        const char *situacao;
    };
    // 501 and 503 also differ in the RM column, which looks for another list under the same
    // master: 501 gives 1 because of 502, while 503 gives 0, since pointing at itself does not
    // count.
    const Romaneio romaneios[] = {{501, 3, {}, "A"}, {502, 5, 501, "A"}, {503, 9, 503, "A"}, {504, -10, {}, "A"}, {505, 12, {}, "C"}, {506, 14, {}, "A"}};
    // Plate, state and seal are filled for every list, so one with orders still to bill comes out
    // as 'A' and not 'P'. Group 501 has 2 of 3 orders billed and is 'A'; group 503 has its 1 order
    // billed but 1 of 2 notes printed and is 'F'.
    for (const Romaneio &r : romaneios)
        run(d,
            QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_ROMANEIO_MESTRE, SITUACAO, "
                           "PLACA_VEICULO, UF_PLACA, NUMERO_LACRE) VALUES (:R, 1, :D, :M, :S, 'QKT4B21', 'TO', 'L1')"),
            {p("R", r.romaneio), p("D", QDateTime(QDate(2026, 3, 1).addDays(r.dia - 1), QTime(8, 30))),
             db::Param{QStringLiteral("M"), r.mestre, false, db::FieldType::Float}, p("S", QString::fromLatin1(r.situacao))});
    // Orders (number = order - 800): 901-902 of 501, 903 of 502 on re-delivery, 904 (cancelled) and
    // 905 of 503, 906 of 504, 907 of 506 (nothing to bill), 908 of 505.
    struct Pedido {
        int pedido, romaneio, cliente;
        // Both may be null: an order without an agent can't count for MARCHANT, and one without a
        // category is still kept by the left join, its flags read as 0.
        QVariant representante, categoria;
        // 31 counts as a boleto and 32 as a duplicata. Group 501 gives 2 and 1; group 503 gives 1
        // and 1, because the cancelled order 904 is left out of PEDIDOS but not out of these two
        // counters.
        int especie;
        // 'F' counts as billed and 'C' drops the order from PEDIDOS; any other value is an order
        // still to bill.
        const char *situacao;
        // With 1, the order's notes are not counted at all: its closed deliveries on its own load
        // list stand in for notes, printed notes and billed orders alike.
        int reentrega;
    };
    const Pedido pedidos[] = {{901, 501, 1001, 601, 41, 31, "F", 0}, {902, 501, 1002, 602, 42, 32, "A", 0}, {903, 502, 1003, 601, {}, 31, "F", 1},
                              {904, 503, 1001, {}, 42, 32, "C", 0},  {905, 503, 1001, 601, 41, 31, "F", 0}, {906, 504, 1002, {}, 42, 31, "F", 0},
                              {907, 506, 1002, {}, 42, 31, "A", 0},  {908, 505, 1001, 601, 41, 31, "F", 0}};
    // Each order carries an additional expense of 1.5, summed once per order: 4.5 for group 501
    // and 3.0 for group 503, the cancelled 904 included. Joining notes to orders without grouping
    // them first would add 901's expense once for each of its notes, and the comparison would show
    // it.
    for (const Pedido &o : pedidos) {
        run(d,
            QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, REENTREGA, DESPESA_ADICIONAL) "
                           "VALUES (:P, :N, :R, 1, :C, :RP, :CP, :E, :S, :RE, 1.5)"),
            {p("P", o.pedido), p("N", o.pedido - 800), p("R", o.romaneio), p("C", o.cliente),
             db::Param{QStringLiteral("RP"), o.representante, false, db::FieldType::Float},
             db::Param{QStringLiteral("CP"), o.categoria, false, db::FieldType::Float}, p("E", o.especie), p("S", QString::fromLatin1(o.situacao)),
             p("RE", o.reentrega)});
        // One item per order, enough for the EXISTS on QUANTIDADE_FATURAR > 0. Order 907 gets 0,
        // so list 506 has no row in the grouped counts, its PEDIDOS becomes 0 and the outer filter
        // drops it.
        run(d,
            QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR) "
                           "VALUES (:I, :P, 61, 40, :F)"),
            {p("I", o.pedido + 7000), p("P", o.pedido), p("F", o.pedido == 907 ? 0 : 40)});
    }
    // Order 903's deliveries: closed on its load list, closed on another, open.
    for (const char *sql : {"INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, "
                            "SITUACAO) VALUES (71, 903, 502, 'F')",
                            "INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, "
                            "SITUACAO) VALUES (72, 903, 501, 'F')",
                            "INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, "
                            "SITUACAO) VALUES (73, 903, 502, 'A')"})
        run(d, QString::fromUtf8(sql));
    // Notes (number = note - 700): of order `pedido`, remitted on account of `contaOrdem`.
    struct Nota {
        // The note's own load list does not decide where it is counted; its order does. Note 805
        // lies on 504 and still counts for 503, through order 905. The own list matters to
        // DATA_FATURAMENTO.
        int nota, romaneio, pedido;
        // When filled, this order owns the note and pedido is ignored, so no note counts twice:
        // 804 was made for 902 but counts for 901 only.
        QVariant contaOrdem;
        const char *origem, *situacao;  // nullptr: Null
    };
    // Gives a null that still has the string type, so that a missing origin or situation reaches
    // the database as null and not as an empty text.
    const auto textoOuNulo = [](const char *t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(QMetaType(QMetaType::QString)); };
    // A null origin makes ORIGEM <> 'M' unknown, so 802 is no fiscal note, yet the printed count
    // does not look at the origin and takes it. Notes 805 and 806 mirror each other: looking up
    // 905's notes by pedido alone would find 806 and 808, still 2 notes but 0 printed in place of
    // 1.
    const Nota notas[] = {
        {801, 501, 901, {}, "A", "I"},  {802, 501, 901, {}, nullptr, "G"},  // printed; generated without an origin
        {803, 501, 902, {}, "M", "G"},                                   // of origin M, generated under category 42
        {804, 501, 902, 901, "A", "C"},                                  // 902's, on account of 901
        {805, 504, 906, 905, "A", "R"},                                  // of an order outside the period, on account of 905
        {806, 503, 905, 906, "A", "A"},                                  // 905's, on account of an order outside the period
        {807, 502, 903, {}, "A", "I"},                                   // of the order on re-delivery
        {808, 503, 905, {}, "A", nullptr},  {809, 501, 901, {}, "A", "P"},   // no situation; typed
    };
    // Every note leaves on 20 March, even 805 on the February list: the period is tested against
    // the load list's date, never the note's.
    for (const Nota &n : notas)
        run(d,
            QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                           "SQ_PEDIDO_REMESSA_CONTA_ORDEM, ORIGEM, SITUACAO, DATA_SAIDA) VALUES (:S, :N, 1, :R, :P, :C, :O, :SI, :D)"),
            {p("S", n.nota), p("N", n.nota - 700), p("R", n.romaneio), p("P", n.pedido),
             db::Param{QStringLiteral("C"), n.contaOrdem, false, db::FieldType::Float},
             db::Param{QStringLiteral("O"), textoOuNulo(n.origem), false, db::FieldType::String},
             db::Param{QStringLiteral("SI"), textoOuNulo(n.situacao), false, db::FieldType::String},
             p("D", QDateTime(QDate(2026, 3, 20), QTime(10, 0)))});
    // Multi-CT-e items: 501's both integrated, 503's one of two (the other Null), 502 none.
    for (const char *sql : {"INSERT INTO NOVRA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, INTEGRADO) VALUES (81, 501, 1)",
                            "INSERT INTO NOVRA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, INTEGRADO) VALUES (82, 501, 1)",
                            "INSERT INTO NOVRA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, INTEGRADO) VALUES (83, 503, 1)",
                            "INSERT INTO NOVRA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, INTEGRADO) VALUES (84, 503, NULL)"})
        run(d, QString::fromUtf8(sql));
    // BETWEEN includes both ends and the load lists carry a time of day, so the period must run to
    // the last second of the 31st. List 504, on 18 February, falls outside.
    const QDateTime de(QDate(2026, 3, 1), QTime(0, 0)), ate(QDate(2026, 3, 31), QTime(23, 59, 59));
    const int todos[4] = {1, 1, 1, 1}, alguns[4] = {0, 1, 1, 1};
    // Leaves out only the pending state. No list here is pending, so the rows are the same three
    // as with all states.
    comparaComReferencia(d, binds(de, ate, 1, alguns), 0);
    // All companies and all states must give at least 501, 502 and 503; 504, 505 and 506 are each
    // dropped by a different rule.
    const db::ExecResult r = comparaComReferencia(d, binds(de, ate, 0, todos), 3);
    // What each listed load list counts, from the notes above. Master 501 (501 and 502): 901 has
    // 801, 804 and 809 of an origin, 801 and 804 printed and 802 generated under category 41; 902
    // none that count; 903 on re-delivery counts its one delivery closed on 502. Master 503: 905
    // has 805 and 808, 805 printed. Marchand orders: 901 on 501, 905 on 503. Multi-CT-e integrated:
    // 501 only.
    std::map<int, std::tuple<int, int, int, QString>> contagens;
    // Upper-cased so that the lookup below does not depend on the letter case in which the
    // database reports its column names.
    QStringList nomes;
    for (const db::ColumnInfo &c : r.result.columns)
        nomes << c.name.toUpper();
    // A column's position in the list of names is also its position in each row. The name asked
    // for must be in the select list and written in upper case.
    const auto coluna = [&](const char *n) { return size_t(nomes.indexOf(QString::fromLatin1(n))); };
    // Keyed by load list, so a list that should have been dropped shows up as an extra key and
    // fails the comparison, just as a missing one does.
    for (const auto &row : r.result.rows)
        contagens[row[coluna("SEQUENCIAL_ROMANEIO")].toInt()] =
            std::make_tuple(row[coluna("NOTAS_FISCAIS")].toInt(), row[coluna("NOTAS_IMPRESSAS")].toInt(), row[coluna("MARCHANT")].toInt(),
                            row[coluna("MULTI_CTE")].toString());
    // Each tuple holds fiscal notes, printed notes, marchand orders and the multi-CT-e state. 501
    // and 502 share 4 and 4 because notes are summed over the master's group, while the last two
    // values belong to each list alone; 502 has no items, and none counts as pending.
    const std::map<int, std::tuple<int, int, int, QString>> esperadas{
        {501, {4, 4, 1, QStringLiteral("I")}}, {502, {4, 4, 0, QStringLiteral("P")}}, {503, {2, 1, 1, QStringLiteral("P")}}};
    EXPECT_EQ(contagens, esperadas);
}

}  // namespace
