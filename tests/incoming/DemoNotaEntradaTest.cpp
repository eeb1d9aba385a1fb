// The demo's incoming notes as the document manager lists them, on both servers.
#include "DemoNotaEntradaFixture.h"
#include "TestSupport.h"

#include "edoc/U_eDoc_SQL.h"
#include "incoming/ImportacaoXmlGravacao.h"
#include "oracle/Session.h"

#include <QDate>
#include <algorithm>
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

// The demo's tax situations and CFOPs read at once as an import's item reads them give what each
// read alone gives (those reads the reference): every code of each table and every CFOP, paired
// round by round, and a code of no row of each.
TEST_F(DemoNotaEntrada, EveryTaxSituationAndCfopReadAtOnceAsEachReadAlone)
{
    const auto coluna = [&](const char *sql) {
        QStringList v;
        for (const auto &r : database.host().connection().execute(QString::fromLatin1(sql), {}).result.rows)
            v << r.at(0).toString();
        v << QStringLiteral("98");  // of no row
        return v;
    };
    const QStringList ipi = coluna("SELECT DISTINCT CODIGO_SITUACAO_IPI FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI ORDER BY 1");
    const QStringList icms = coluna("SELECT DISTINCT CODIGO_SITUACAO_TRIBUTARIA FROM NOVRA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1");
    const QStringList pis = coluna("SELECT DISTINCT CODIGO_SITUACAO_PIS_COFINS FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS ORDER BY 1");
    const QStringList cfops = coluna("SELECT DISTINCT CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.NATUREZA_OPERACAO ORDER BY 1");
    ASSERT_GT(ipi.size() + icms.size() + pis.size(), 6);
    const auto texto = [](const importacao_xml_grava::Situacao &s) {
        return QStringLiteral("%1/%2/%3/%4").arg(int(s.existe)).arg(s.tipo).arg(s.substituicao).arg(s.aliquotaZero);
    };
    const auto credito = [](const std::pair<QVariant, QVariant> &c) { return c.first.toString() + QLatin1Char('/') + c.second.toString(); };
    const qsizetype rodadas = std::max({ipi.size(), icms.size(), pis.size(), cfops.size()});
    for (qsizetype k = 0; k < rodadas; ++k) {
        const QString i = ipi[k % ipi.size()], c = icms[k % icms.size()], p = pis[k % pis.size()];
        const double cfop = cfops[k % cfops.size()].toDouble();
        importacao_xml_grava::SituacoesTributarias sos, juntas;
        juntas.antecipa(i, c, p, cfop);
        EXPECT_EQ(texto(juntas.ipi(i)), texto(sos.ipi(i))) << "IPI " << i.toStdString();
        EXPECT_EQ(texto(juntas.icms(c)), texto(sos.icms(c))) << "ICMS " << c.toStdString();
        EXPECT_EQ(texto(juntas.pisCofins(p)), texto(sos.pisCofins(p))) << "PIS/COFINS " << p.toStdString();
        EXPECT_EQ(credito(juntas.creditoDoCfop(cfop)), credito(sos.creditoDoCfop(cfop))) << "CFOP " << cfop;
    }
}

}  // namespace
