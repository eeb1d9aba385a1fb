// The workspace's load-list notes read from the handed-over keys first, with each load list's
// re-deliveries counted in a named subquery, give the rows, columns and order the statement gave
// with the keys as a filter and the count as a grouped subquery in the joins (kept here as the
// reference), on the demo database and on a small set made to tell them apart: a load list
// handed over twice, one not handed over, a note remitted on account of another order,
// re-deliveries closed on this load list, on another, and not at all, and a key that is Null.
// On PostgreSQL the count is made once per load list, not again for every note of it.
#include "TestDatabase.h"
#include "edoc/U_eDoc_SQL.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The statement as it was, with the handed-over keys as a filter after the joins.
const QString kReferencia = QStringLiteral(
    "SELECT /*PRG#4104*/ CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,\n"
    "       NF.ID_NOTA_FISCAL, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, NF.NUMERO_DOCUMENTO, NF.SERIE,\n"
    "       NF.ESPECIE, NVL(M.CODIGO, '55') MODELO, NF.SITUACAO, NOVRA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO) SITUACAO_NOTA,\n"
    "       NF.FORMA_EMISSAO, NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO) MODO, NF.CODIGO_EMPRESA, NF.ID_ENTIDADE_DEST,\n"
    "       NF.NOME_DEST, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL, NF.PESO_BRUTO, NF.CHAVE_ACESSO,\n"
    "       CP.DESCRICAO CATEGORIA, T.RAZAO_SOCIAL TRANSPORTADORA, EC.DESCRICAO ESPECIE_COBRANCA,\n"
    "       CASE WHEN NVL(P.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA,\n"
    "       NVL(RQ.QTDE_REENTREGA, 0) QTDE_REENTREGA\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO)\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN (SELECT X.SEQUENCIAL_ROMANEIO, COUNT(*) QTDE_REENTREGA\n"
    "               FROM NOVRA_MAT.NOTA_SAIDA X JOIN NOVRA_VEN.PEDIDO PX ON PX.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO\n"
    "              WHERE X.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14) AND NVL(PX.REENTREGA, 0) = 1\n"
    "              GROUP BY X.SEQUENCIAL_ROMANEIO) RQ ON RQ.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
    " WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14)\n"
    "   AND (NVL(P.REENTREGA, 0) = 0\n"
    "        OR EXISTS (SELECT 1 FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE\n"
    "                    WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "                      AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = NS.SEQUENCIAL_ROMANEIO\n"
    "                      AND CE.SITUACAO = 'F'))\n"
    " ORDER BY NF.NUMERO_DOCUMENTO");

class NotasRomaneioConsulta : public ::testing::Test {
protected:
    db::ExecResult run(TestDatabase &d, const QString &sql) { return d.host().connection().execute(sql, {}); }

    // Both statements on the database's handed-over keys: the same columns, rows and order.
    void comparaComReferencia(TestDatabase &d, size_t linhasMinimas)
    {
        const db::ExecResult novo = run(d, edoc_sql::romaneio()), antigo = run(d, kReferencia);
        auto nomes = [](const db::ExecResult &e) {
            QStringList n;
            for (const db::ColumnInfo &c : e.result.columns)
                n << c.name;
            return n;
        };
        ASSERT_EQ(nomes(novo), nomes(antigo));
        ASSERT_EQ(novo.result.rows.size(), antigo.result.rows.size());
        EXPECT_GE(novo.result.rows.size(), linhasMinimas);
        // The order is the statement's: by the note's number; notes not numbered yet (a Null
        // number) tie, and a tie's order is the server's own in either statement.
        const int numero = int(nomes(novo).indexOf(QStringLiteral("NUMERO_DOCUMENTO")));
        ASSERT_GE(numero, 0);
        auto texto = [](const std::vector<QVariant> &row) {
            QStringList t;
            for (const QVariant &v : row)
                t << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            return t.join(QLatin1Char('|'));
        };
        QStringList chavesNovo, chavesAntigo, linhasNovo, linhasAntigo;
        for (size_t r = 0; r < novo.result.rows.size(); ++r) {
            chavesNovo << texto({novo.result.rows[r][size_t(numero)]});
            chavesAntigo << texto({antigo.result.rows[r][size_t(numero)]});
            linhasNovo << texto(novo.result.rows[r]);
            linhasAntigo << texto(antigo.result.rows[r]);
        }
        EXPECT_EQ(chavesNovo, chavesAntigo);
        linhasNovo.sort();
        linhasAntigo.sort();
        EXPECT_EQ(linhasNovo, linhasAntigo);
    }
};

TEST_F(NotasRomaneioConsulta, TheDemoDatabasesLoadListsGiveTheReferenceRows)
{
    TestDatabase d(true);
    run(d, QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 14, SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO"));
    comparaComReferencia(d, 1);
}

TEST_F(NotasRomaneioConsulta, KeysHandedOverTwiceOrNullAndReDeliveriesGiveTheReferenceRows)
{
    TestDatabase d;
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (31, 'Boleto', 'CO')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (41, 'Venda')",
             "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (71, 'Transportes A')",
             // Orders 901-903 of load list 501, 904 of 502 (a re-delivery closed on 501), 905 of 503
             // (not handed over), 906 of 501 a re-delivery not closed, 907 one closed on 502 only.
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, REENTREGA) VALUES (901, 11, 501, 1, 41, 31, 0)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, REENTREGA) VALUES (902, 12, 501, 1, 41, 31, NULL)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, REENTREGA) VALUES (903, 13, 501, 1, NULL, NULL, 0)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, REENTREGA) VALUES (904, 14, 502, 1, 41, 31, 1)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, REENTREGA) VALUES (905, 15, 503, 1, 41, 31, 0)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, REENTREGA) VALUES (906, 16, 501, 1, 41, 31, 1)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, REENTREGA) VALUES (907, 17, 502, 1, 41, 31, 1)",
             "INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) "
             "VALUES (1, 904, 501, 'F')",
             "INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) "
             "VALUES (2, 906, 501, 'A')",
             "INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) "
             "VALUES (3, 907, 502, 'F')",
         })
        run(d, QString::fromUtf8(sql));
    // Notes (NF-e id = note + 100, number = note - 700): 801-803 of 501's orders, 804 of 904 on
    // 501, 805 of 905 on 503, 806 of 906 on 501, 807 of 907 on 502, 808 on 502 remitted for
    // order 901 on account of 902, 809 of 903 on 502 with the same number as 801.
    struct Nota {
        int nota, romaneio, pedido;
        QVariant contaOrdem;
        const char *situacao;
        int numero;
    };
    const Nota notas[] = {{801, 501, 901, {}, "P", 101}, {802, 501, 902, {}, "A", 102}, {803, 501, 903, {}, "D", 103},
                          {804, 501, 904, {}, "A", 104}, {805, 503, 905, {}, "P", 105}, {806, 501, 906, {}, "P", 106},
                          {807, 502, 907, {}, "C", 107}, {808, 502, 902, 901, "P", 108}, {809, 502, 903, {}, "A", 109}};
    for (const Nota &n : notas) {
        d.host().connection().execute(
            QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                           "ESPECIE, NOME_DEST, VALOR_TOTAL) VALUES (:F, :S, 1, 1, :N, '1', 'NFE', 'Cliente', :V)"),
            {db::Param{QStringLiteral("F"), n.nota + 100}, db::Param{QStringLiteral("S"), QString::fromLatin1(n.situacao)},
             db::Param{QStringLiteral("N"), n.numero}, db::Param{QStringLiteral("V"), 10.5 * n.numero}});
        d.host().connection().execute(
            QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                           "SEQUENCIAL_PEDIDO, SQ_PEDIDO_REMESSA_CONTA_ORDEM, SEQUENCIAL_TRANSPORTADORA) VALUES (:S, :F, :N, 1, :R, :P, :C, 71)"),
            {db::Param{QStringLiteral("S"), n.nota}, db::Param{QStringLiteral("F"), n.nota + 100}, db::Param{QStringLiteral("N"), n.numero},
             db::Param{QStringLiteral("R"), n.romaneio}, db::Param{QStringLiteral("P"), n.pedido},
             db::Param{QStringLiteral("C"), n.contaOrdem, false, db::FieldType::Float}});
    }
    // 501 handed over twice, 502 once, a Null key; 503 not at all.
    for (const char *sql : {"INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 501)", "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 502)",
                            "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 501)", "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, NULL)",
                            "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 503)"})
        run(d, QString::fromUtf8(sql));
    // 801-803, 804 (closed on 501), 807 (closed on 502), 808, 809: each once; 805 and 806 left out.
    comparaComReferencia(d, 7);
    const db::ExecResult r = run(d, edoc_sql::romaneio());
    QList<int> lidas;
    for (const auto &row : r.result.rows)
        lidas << row[3].toInt();
    EXPECT_EQ(lidas, (QList<int>{801, 802, 803, 804, 807, 808, 809}));
}

TEST_F(NotasRomaneioConsulta, OnPostgresEachLoadListsReDeliveriesAreCountedOnce)
{
    if (!TestDatabase::onPostgres())
        GTEST_SKIP() << "the embedded server keeps no count of the rows a statement reads";
    TestDatabase d;
    // Load lists 611-614 of ten orders and notes each; list 611 + i has i + 1 orders on
    // re-delivery, each closed on that list. 611-613 are handed over, 614 is not.
    const int porLista = 10, listas = 4, entregues = 3;
    for (int i = 0; i < listas; ++i)
        for (int j = 0; j < porLista; ++j) {
            const int pedido = 9001 + i * 100 + j, nota = 5001 + i * 100 + j, romaneio = 611 + i;
            const bool reentrega = j <= i;
            run(d, QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, REENTREGA) "
                                    "VALUES (%1, %2, %3, 1, %4)")
                           .arg(pedido)
                           .arg(pedido - 9000)
                           .arg(romaneio)
                           .arg(reentrega ? 1 : 0));
            if (reentrega)
                run(d, QStringLiteral("INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, "
                                        "SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (%1, %2, %3, 'F')")
                               .arg(pedido + 70000)
                               .arg(pedido)
                               .arg(romaneio));
            run(d, QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO) VALUES (%1, 'P', 1, %2)")
                           .arg(nota + 20000)
                           .arg(nota));
            run(d, QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                                    "SEQUENCIAL_PEDIDO) VALUES (%1, %2, %3, 1, %4, %5)")
                           .arg(nota)
                           .arg(nota + 20000)
                           .arg(nota + 40000)
                           .arg(romaneio)
                           .arg(pedido));
        }
    for (int i = 0; i < entregues; ++i)
        run(d, QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, %1)").arg(611 + i));
    // The server's counts of this transaction's reads, taken before and after the list.
    auto lidas = [&] {
        const db::ExecResult r = run(d, QStringLiteral("SELECT COALESCE(SEQ_TUP_READ, 0) + COALESCE(IDX_TUP_FETCH, 0) FROM PG_CATALOG.PG_STAT_XACT_USER_TABLES "
                                                         "WHERE SCHEMANAME = 'novra_mat' AND RELNAME = 'nota_saida'"));
        return r.result.rows.empty() ? -1 : r.result.rows[0][0].toLongLong();
    };
    d.host().StartTransaction();
    const qint64 antes = lidas();
    const db::ExecResult lista = run(d, edoc_sql::romaneio());
    const qint64 depois = lidas();
    d.host().Rollback();
    ASSERT_GE(antes, 0);
    ASSERT_EQ(int(lista.result.rows.size()), entregues * porLista);
    std::map<int, int> contagens;  // load list -> its re-delivery count on every note of it
    for (const auto &row : lista.result.rows)
        contagens[row[2].toInt()] = row.back().toInt();
    EXPECT_EQ(contagens, (std::map<int, int>{{611, 1}, {612, 2}, {613, 3}}));
    // The notes of the list are read to list them and to count them: on a table this small the
    // planner may read it whole for each (three whole reads of the four lists were seen); a count
    // made again for every note reads its list's notes for each of them, 660 in all.
    EXPECT_LE(depois - antes, 4 * listas * porLista) << "notes read: " << depois - antes;
}

}  // namespace
