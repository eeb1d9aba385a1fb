// The NF-e text's read of a note's key also gives what its payment part asks of the note (the
// intermediary, the order category's profile, the kind), which the payment part read on its own
// before: for every note of the demo database and of a small set made to tell them apart (a
// category with and without a profile, one that does not exist, none; models 55, 65, none and one
// that does not exist; kinds 0, 1 and none; a note of no company; a note that does not exist),
// the key's read gives the former key read's columns and then the former payment read's, row for
// row (both former statements kept here as the reference).
#include "TestDatabase.h"
#include "edoc/U_eDoc_SQL.h"

#include <gtest/gtest.h>

namespace {

// The key's read as it was.
const QString kChaveAntes = QStringLiteral(
    "SELECT /*PRG#4102*/ NF.CHAVE_ACESSO, E.UF, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.DATA_CONTINGENCIA, NF.CODIGO_EMPRESA,\n"
    "       ES.ZONA_HORARIA, ES.FUSO_HORARIO, NVL(M.CODIGO, '55'),\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA R WHERE R.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END REFERENCIAS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "                           JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END COBRANCA,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_EXPORTACAO X WHERE X.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END EXPORTACAO,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n AND P.OBS_CONT IS NOT NULL)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA NE WHERE NE.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END OBSERVACOES,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.AUTORIZACAO_XML A JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
    "                          WHERE NF.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END AUTORIZADOS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_DI D ON D.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_EXPORTACAO X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END DETALHES_ITENS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "                           JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA\n"
    "                           JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                           JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CT'\n"
    "                          WHERE NF.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END CARTAO,\n"
    "       SYSDATE AGORA\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = TRIM(E.UF)\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    " WHERE NF.ID_NOTA_FISCAL = :n");

// The payment part's own read of the note, as it was.
const QString kPagamentoAntes = QStringLiteral(
    "SELECT NF.CNPJ_INTERMEDIADOR, C.IDENTIFICACAO_PERFIL, NF.TIPO_DOCUMENTO, NF.CODIGO_EMPRESA, NVL(M.CODIGO, '55') "
    "FROM NOVRA_NFE.NOTA_FISCAL NF "
    "LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA "
    "LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD "
    "WHERE NF.ID_NOTA_FISCAL = :n");

QString texto(const QVariant &v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

// The key's read of each note against the former two; returns how many notes had a row.
int comparaNotas(TestDatabase &d, const std::vector<int> &notas)
{
    db::Connection &c = d.host().connection();
    int lidas = 0;
    for (const int id : notas) {
        SCOPED_TRACE(id);
        const db::ParamList n{db::Param{QStringLiteral("N"), id}};
        const db::ExecResult novo = c.execute(edoc_sql::partesNFe(), n), chave = c.execute(kChaveAntes, n), pagamento = c.execute(kPagamentoAntes, n);
        const db::ExecResult forma =
            c.execute(QStringLiteral("SELECT FORMA_EMISSAO, JUSTIFICATIVA_CONTINGENCIA FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n"), n);
        const auto &colunas = novo.result.columns;
        EXPECT_EQ(colunas.size(), chave.result.columns.size() + 5);
        if (colunas.size() != chave.result.columns.size() + 5)
            return lidas;
        for (size_t k = 0; k < chave.result.columns.size(); ++k)
            EXPECT_EQ(colunas[k].name.toUpper().toStdString(), chave.result.columns[k].name.toUpper().toStdString()) << k;
        EXPECT_EQ(novo.result.rows.size(), chave.result.rows.size());
        EXPECT_EQ(novo.result.rows.size(), pagamento.result.rows.size());
        if (novo.result.rows.size() != chave.result.rows.size() || novo.result.rows.size() != pagamento.result.rows.size())
            continue;
        lidas += novo.result.rows.empty() ? 0 : 1;
        const size_t agora = chave.result.columns.size() - 1;  // the clocks of two reads may differ by a second
        for (size_t r = 0; r < novo.result.rows.size(); ++r) {
            const auto &linha = novo.result.rows[r];
            for (size_t k = 0; k < agora; ++k)
                EXPECT_EQ(texto(linha[k]).toStdString(), texto(chave.result.rows[r][k]).toStdString()) << chave.result.columns[k].name.toStdString();
            const auto &p = pagamento.result.rows[r];
            // Intermediary, profile and kind after the clock; company and model are the key's own.
            EXPECT_EQ(texto(linha[agora + 1]).toStdString(), texto(p[0]).toStdString()) << "intermediary";
            EXPECT_EQ(texto(linha[agora + 2]).toStdString(), texto(p[1]).toStdString()) << "profile";
            EXPECT_EQ(texto(linha[agora + 3]).toStdString(), texto(p[2]).toStdString()) << "kind";
            // Then the note's emission form and contingency reason as stored.
            EXPECT_EQ(texto(linha[agora + 4]).toStdString(), texto(forma.result.rows[r][0]).toStdString()) << "form";
            EXPECT_EQ(texto(linha[agora + 5]).toStdString(), texto(forma.result.rows[r][1]).toStdString()) << "reason";
            EXPECT_EQ(texto(linha[5]).toStdString(), texto(p[3]).toStdString()) << "company";
            EXPECT_EQ(texto(linha[8]).toStdString(), texto(p[4]).toStdString()) << "model";
        }
    }
    return lidas;
}

std::vector<int> notasDe(TestDatabase &d)
{
    std::vector<int> notas;
    for (const auto &linha : d.host().connection().execute(QStringLiteral("SELECT ID_NOTA_FISCAL FROM NOVRA_NFE.NOTA_FISCAL ORDER BY 1"), {}).result.rows)
        notas.push_back(linha.at(0).toInt());
    return notas;
}

}  // namespace

TEST(NFeChaveLeitura, EveryDemoNoteReadsAsTheFormerKeyAndPaymentReadsRead)
{
    TestDatabase d(true);
    const std::vector<int> notas = notasDe(d);
    ASSERT_FALSE(notas.empty());
    EXPECT_EQ(comparaNotas(d, notas), int(notas.size()));
}

TEST(NFeChaveLeitura, CategoriesModelsAndKindsReadAsTheFormerReadsRead)
{
    TestDatabase d;
    db::Connection &c = d.host().connection();
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (7, 'Frigorífico', '11.222.333/0001-81', 'TO')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, IDENTIFICACAO_PERFIL) VALUES (41, 'Loja virtual', 'PERFIL-9')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (42, 'Balcão')",
             "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (61, '55')",
             "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (62, '65')",
             // Intermediary and profile; no profile; a category that does not exist; none.
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CATEGORIA, CNPJ_INTERMEDIADOR, TIPO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD, "
             "CHAVE_ACESSO, DATA_EMISSAO, FORMA_EMISSAO, JUSTIFICATIVA_CONTINGENCIA) VALUES (301, 7, 41, '33444555000122', 1, 61, "
             "'17261211222333000181550010000003011000003017', SYSDATE, 4, 'Falha de comunicação com a SEFAZ')",
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CATEGORIA, TIPO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD) VALUES (302, 7, 42, 0, 62)",
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CATEGORIA, CNPJ_INTERMEDIADOR, ID_MODELO_DOCUMENTO_EFD) "
             "VALUES (303, 7, 49, '33444555000122', 69)",
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, TIPO_DOCUMENTO) VALUES (304, 1)",
         })
        c.execute(QString::fromUtf8(sql), {});
    // The category's profile, kind and model as the fixture wrote them.
    const db::ExecResult primeira = c.execute(edoc_sql::partesNFe(), {db::Param{QStringLiteral("N"), 301}});
    ASSERT_EQ(primeira.result.rows.size(), size_t(1));
    const auto &colunas = primeira.result.columns;
    auto valor = [&](const char *nome) {
        for (size_t k = 0; k < colunas.size(); ++k)
            if (colunas[k].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return texto(primeira.result.rows[0][k]);
        return QStringLiteral("<no column>");
    };
    EXPECT_EQ(valor("CNPJ_INTERMEDIADOR"), QStringLiteral("33444555000122"));
    EXPECT_EQ(valor("IDENTIFICACAO_PERFIL"), QStringLiteral("PERFIL-9"));
    EXPECT_EQ(valor("TIPO_DOCUMENTO").toDouble(), 1.0);
    EXPECT_EQ(valor("FORMA_EMISSAO").toDouble(), 4.0);
    EXPECT_EQ(valor("JUSTIFICATIVA_CONTINGENCIA"), QStringLiteral("Falha de comunicação com a SEFAZ"));
    EXPECT_EQ(comparaNotas(d, {301, 302, 303, 304, 305}), 4);
}
