// "Protocolo" of the incoming-invoice detail: the payment protocol of the note's titles, one block
// per title, advances left out, the payee's bank printed only when the payee has one, the
// invoice and title numbers in the company country's format; with nothing to print, the warning
// and no preview. The same cases run on the embedded server and on PostgreSQL.
#include "../layouts/ConfereGolden.h"
#include "../print/PrintTestSupport.h"
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_Preview.h"
#include "print/Report.h"
#include "print/Viewer.h"

#include <QTemporaryDir>

namespace {

class Protocolo : public NotaEntradaFixture {
protected:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (0)"));
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.ENTIDADE SET FANTASIA = 'Sul Carnes', ENDERECO = 'Rua das Palmeiras', NUMERO = '120', CEP = '01310-100', "
                 "BAIRRO = 'Centro', CIDADE = 'São Paulo', UF = 'SP' WHERE ID_ENTIDADE = 100",
                 // The payee of the first title: its salesperson and bank.
                 "UPDATE NOVRA_MAT.FORNECEDOR SET NOME_VENDEDOR = 'Carlos Lima', CODIGO_BANCO = 341, CODIGO_AGENCIA = '1234', DIGITO_AGENCIA = '5', "
                 "CONTA_CORRENTE_FORNECEDOR = 98765, DIGITO_CONTA_CORRENTE = '0' WHERE CODIGO_FORNECEDOR = 12",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')",
             })
            host(QString::fromUtf8(sql));
    }
    // A note of supplier 10 (category 1, "NFE", 1000.00, entered on 12/12/2026) with its number.
    double notaComNumero(qint64 numero)
    {
        novaNota();
        f("NOTA_ENTRADA")->SetAsFloat(double(numero));
        f("DATA_ENTRADA")->SetAsDateTime(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
        EXPECT_EQ(grava(), QString());
        const double k = f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ESPECIE = 'NFE', VALOR_TOTAL = 1000, SEQUENCIAL_CATEGORIA_ENTRADA = 1 "
                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :K"),
             {{"K", k}});
        return k;
    }
    void titulo(int chave, double k, const char *origem, const char *numero, const char *vencimento, double valor, QVariant favorecido, QVariant banco,
                const char *boleto, const char *observacao)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, "
                            "CODIGO_FAVORECIDO, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, NUMERO_TITULO_BANCO, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, "
                            "CODIGO_BANCO, OBSERVACAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:C, 1, 1, 10, :F, 1, :N, :B, :O, TO_DATE('12/12/2026', 'DD/MM/YYYY'), "
                            "TO_DATE(:V, 'DD/MM/YYYY'), :VALOR, :BANCO, :OBS, :K)"),
             {{"C", chave}, {"F", favorecido}, {"N", QString::fromLatin1(numero)}, {"B", boleto ? QVariant(QString::fromLatin1(boleto)) : QVariant()},
              {"O", QString::fromLatin1(origem)}, {"V", QString::fromLatin1(vencimento)}, {"VALOR", valor}, {"BANCO", banco},
              {"OBS", observacao ? QVariant(QString::fromUtf8(observacao)) : QVariant()}, {"K", k}});
    }
    // The protocol's first page as the preview shows it; empty when no preview opened.
    QString protocolo(double k, const QString &pdf = QString())
    {
        abreLista();
        EXPECT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
        QString texto;
        modal->expect([&texto, pdf](TForm *f) {
            auto *p = qobject_cast<TF_Preview *>(f);
            EXPECT_NE(p, nullptr) << ClassName(f).toStdString();
            if (!p || !p->ppViewer1->Report())
                return mrCancel;
            TCustomReport *r = p->ppViewer1->Report();
            r->Prepare();
            EXPECT_EQ(r->PageCount(), 1);
            texto = prn::pageText(r->Document().pages[0]);
            EXPECT_TRUE(r->AllowPrintToFile);
            if (!pdf.isEmpty())
                r->PrintToPdf(pdf);
            return mrCancel;
        });
        detalhe->btnProtocoloClick(detalhe->btnProtocolo);
        // The window is released and the query closed.
        EXPECT_EQ(F_Preview, nullptr);
        EXPECT_FALSE(detalhe->Q_Protocolo->Active());
        return texto;
    }

    ScopedModal modal;
};

// Two titles by due date, the advance left out: the first paid to supplier 12, who has a
// salesperson and a bank; the second to the supplier itself, who has neither. Each line is the
// block's labels (as the layout places them, left to right) with the fixture's values:
//   "Protocolo de Pagamento";
//   "Vencimento:" DATA_VENCIMENTO, "Emissão:" DATA_EMISSAO, "Chave:" the title's number in the
//     system (601, 602);
//   "Empresa:" 1, "Empresa Local" 1, the species DP, the title's number (country 55: as stored;
//     5860: "000-###-#######-#");
//   "CNPJ:" 11.222.333/0001-81 formatted, "Fornecedor:" code " - " name; the trade name; street ", "
//     number; "CEP " zip " - " district " - " city " - " state;
//   "Nota Entrada:" NFE and the number (55: as stored; 5860: "000-###-#######"), "Data Entrada:"
//     12/12/2026, "Valor Nota:" 1.000,00 ("#,0.00");
//   "Categoria:" 1 - Compra; "Banco:" the title's bank (1; none), "Número Boleto:", the title's
//     value ("#,0.00"); "Observações" and the memo;
//   only for the payee with them: "Vendedor:" Carlos Lima, and "Banco:" 341 - Banco Itaú
//     "Agência:" 1234 "Dígito:" 5 "Conta:" 98765 "Dígito:" 0;
//   the signatures "Recepção", "Conferência", "Autorização".
QString bloco(const QString &vencimento, int chave, const QString &titulo, const QString &nota, const QString &banco, const QString &boleto,
              const QString &valor, const QString &observacao, bool favorecido)
{
    QStringList l = {QStringLiteral("Protocolo de Pagamento"),
                     QStringLiteral("Vencimento: %1 Emissão: 12/12/2026 Chave: %2").arg(vencimento).arg(chave),
                     QStringLiteral("Empresa: 1 Empresa Local 1 DP %1").arg(titulo),
                     QStringLiteral("CNPJ: 11.222.333/0001-81 Fornecedor: 10 - Fornecedor Sul"),
                     QStringLiteral("Sul Carnes"),
                     QStringLiteral("Rua das Palmeiras, 120"),
                     QStringLiteral("CEP 01310-100 - Centro - São Paulo - SP"),
                     QStringLiteral("Nota Entrada: NFE %1 Data Entrada: 12/12/2026 Valor Nota: 1.000,00").arg(nota),
                     QStringLiteral("Categoria: 1 - Compra"),
                     (QStringLiteral("Banco: ") + banco + QStringLiteral(" Número Boleto: ") + boleto + QLatin1Char(' ') + valor).simplified(),
                     QStringLiteral("Observações")};
    if (!observacao.isEmpty())
        l << observacao;
    if (favorecido)
        l << QStringLiteral("Vendedor: Carlos Lima") << QStringLiteral("Banco: 341 - Banco Itaú Agência: 1234 Dígito: 5 Conta: 98765 Dígito: 0");
    l << QStringLiteral("Recepção Conferência Autorização");
    return l.join(QLatin1Char('\n'));
}

TEST_F(Protocolo, OneBlockPerTitleInTheCountrysNumberFormats)
{
    const struct {
        int pais;
        qint64 numero;
        const char *titulo1, *titulo2, *notaImpressa, *titulo1Impresso, *titulo2Impresso, *golden;
    } casos[] = {
        {55, 1234, "1234-1", "1234-2", "1234", "1234-1", "1234-2", "protocolo_pagamento_55"},
        {5860, 1234567890, "12345678901234", "12345678901235", "000-123-4567890", "123-456-7890123-4", "123-456-7890123-5", "protocolo_pagamento_5860"},
    };
    int chave = 600;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pais);
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = :P"), {{"P", c.pais}});
        const double k = notaComNumero(c.numero);
        const int t1 = ++chave, t2 = ++chave, adiantamento = ++chave;
        // Inserted out of order: the due dates order them.
        titulo(t2, k, "M", c.titulo2, "10/02/2027", 400, QVariant(), QVariant(), nullptr, nullptr);
        titulo(t1, k, "M", c.titulo1, "10/01/2027", 600, 12, 1, "00190000090", "Primeira parcela");
        titulo(adiantamento, k, "A", "ADT", "05/01/2027", 50, QVariant(), QVariant(), nullptr, nullptr);
        const QString previsto = bloco(QStringLiteral("10/01/2027"), t1, QString::fromLatin1(c.titulo1Impresso), QString::fromLatin1(c.notaImpressa),
                                       QStringLiteral("1"), QStringLiteral("00190000090"), QStringLiteral("600,00"), QStringLiteral("Primeira parcela"), true)
                                 + QLatin1Char('\n')
                                 + bloco(QStringLiteral("10/02/2027"), t2, QString::fromLatin1(c.titulo2Impresso), QString::fromLatin1(c.notaImpressa),
                                         QString(), QString(), QStringLiteral("400,00"), QString(), false);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("protocolo.pdf"));
        const QString impresso = protocolo(k, pdf);
        EXPECT_EQ(impresso, previsto);
        // The same page as a PDF file.
        const QString textoPdf = pdfText(pdf).simplified().normalized(QString::NormalizationForm_KC);
        for (const QString &t : {QStringLiteral("Protocolo de Pagamento"), QStringLiteral("Fornecedor Sul"), QString::fromLatin1(c.notaImpressa),
                                 QStringLiteral("Banco Itaú"), QStringLiteral("Autorização")})
            EXPECT_TRUE(textoPdf.contains(t)) << t.toStdString();
        confereGolden(QString::fromLatin1(c.golden), impresso);
        EXPECT_EQ(modal->pending(), 0);
        nota()->Cancel();
    }
}

// Without titles, or with advances only: the warning, and no preview.
TEST_F(Protocolo, NothingToPrintWarnsWithoutAPreview)
{
    const double k = notaComNumero(77);
    for (bool adiantamento : {false, true}) {
        SCOPED_TRACE(adiantamento);
        if (adiantamento)
            titulo(700, k, "A", "ADT", "05/01/2027", 50, QVariant(), QVariant(), nullptr, nullptr);
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
        dialogs->shown.clear();
        detalhe->btnProtocoloClick(detalhe->btnProtocolo);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Não existe Protocolo a ser impresso!"));
        EXPECT_TRUE(modal->shown.isEmpty());
        EXPECT_FALSE(detalhe->Q_Protocolo->Active());
    }
}

}  // namespace
