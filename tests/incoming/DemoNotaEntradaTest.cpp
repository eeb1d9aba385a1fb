// The demo's incoming notes as the document manager lists them, on both servers.
#include "DemoNotaEntradaFixture.h"
#include "TestSupport.h"

#include "edoc/U_eDoc_SQL.h"
#include "oracle/Session.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using DemoNotaEntrada = DemoNotaEntradaFixture;

// "e&Doc" on note 8001 lists NF-e 55012 with what the note itself holds of the document: the
// recipient (company 1), the issue date, the total, the key, and its authorisation.
TEST_F(DemoNotaEntrada, TheNFeOfNote8001ListsTheDocumentWhole)
{
    const auto nota = database.host().connection()
                          .execute(QStringLiteral("SELECT N.DATA_EMISSAO, N.VALOR_TOTAL, N.CHAVE_ACESSO_NFE, E.RAZAO_SOCIAL, N.ID_NOTA_FISCAL "
                                                  "FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                                                  "WHERE N.NOTA_ENTRADA = 55012"),
                                   {})
                          .result.rows;
    ASSERT_EQ(nota.size(), 1u);
    const auto nfe = database.host().connection().execute(edoc_sql::nfe(), {db::Param{QStringLiteral("ID_NOTA_FISCAL"), nota[0][4], false}}).result;
    ASSERT_EQ(nfe.rows.size(), 1u);
    const auto coluna = [&](const char *nome) {
        for (size_t c = 0; c < nfe.columns.size(); ++c)
            if (nfe.columns[c].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return nfe.rows[0][c];
        ADD_FAILURE() << nome;
        return QVariant();
    };
    EXPECT_EQ(coluna("NOME_DEST").toString(), nota[0][3].toString());
    EXPECT_EQ(coluna("DATA_EMISSAO").toDateTime().date(), nota[0][0].toDateTime().date());
    EXPECT_EQ(coluna("DATA_EMISSAO").toDateTime().date(), QDate(2026, 12, 25));
    EXPECT_DOUBLE_EQ(coluna("VALOR_TOTAL").toDouble(), nota[0][1].toDouble());
    EXPECT_EQ(coluna("CHAVE_ACESSO").toString(), nota[0][2].toString());
    EXPECT_TRUE(coluna("AUTORIZACAO").toString().startsWith(QStringLiteral("117260000550121 - 25/12/2026"))) << coluna("AUTORIZACAO").toString().toStdString();
}

}  // namespace
