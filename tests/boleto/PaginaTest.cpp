// The slip page: each page variant written as a PDF and read back (texts where the page puts
// them, the barcode bars decoded by a real reader), the per-bank page rules and the page choice.
#include "BoletoTestSupport.h"
#include "../print/PrintTestSupport.h"
#include "Classes/GBBoleto/gbBoleto5.h"
#include "Classes/GBBoleto/gbCobranca.h"
#include "ScriptedModal.h"
#include "db/DatabaseError.h"
#include "print/PrintDialogs.h"
#include "print/PageDocument.h"
#include "print/Viewer.h"
#include "sys/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The page fill is private to the title; the tests fill pages the way the outputs do.
class PaginaBoleto {
public:
    static std::unique_ptr<TBoleto> Preenchida(TgbTitulo &t) { return t.CriarBoletoPreenchido(); }
    static void Geral(TgbTitulo &t, TBoleto &p) { t.PreencherBoleto(p); }
};

namespace {

using boletoteste::mensagem;
using boletoteste::u;

// A slip with everything the page shows; the bank's account comes from conta.
void titulo(TgbTitulo &t, const QString &banco)
{
    t.Cedente->ContaBancaria->Banco.SetCodigo(banco);
    t.Cedente->Nome = u("Frigorífico Boa Carne Ltda");
    t.Cedente->NumeroCPFCGC = "12345678000199";
    t.Sacado->Nome = u("Açougue São Jorge");
    t.Sacado->TipoInscricao = tiPessoaJuridica;
    t.Sacado->NumeroCPFCGC = "98765432000110";
    t.Sacado->Endereco->Rua = "Rua das Flores";
    t.Sacado->Endereco->Numero = "120";
    t.Sacado->Endereco->Bairro = "Centro";
    t.Sacado->Endereco->Cidade = "Campinas";
    t.Sacado->Endereco->Estado = "SP";
    t.Sacado->Endereco->CEP = "13010050";
    t.NumeroDocumento = "NF4711-1";
    t.NossoNumero = "12345602";
    t.DataDocumento = QDate(2024, 4, 10);
    t.DataVencimento = QDate(2024, 5, 10);
    t.ValorDocumento = 1234.56;
    t.LocalPagamento = u("Pagável em qualquer banco até o vencimento");
    t.Instrucoes = QStringList{"Nao receber apos 30 dias do vencimento"};
    if (banco == "341") {
        t.Cedente->ContaBancaria->CodigoAgencia = "57";
        t.Cedente->ContaBancaria->NumeroConta = "12345";
        t.Cedente->CodigoCedente = "12345";
        t.Carteira = "109";
    } else if (banco == "104") {
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->CodigoCedente = "123456";
        t.Cedente->DigitoCodigoCedente = "7";
        t.Carteira = "RG";
    } else if (banco == "021") {
        t.Cedente->ContaBancaria->CodigoAgencia = "123";
        t.Cedente->ContaBancaria->NumeroConta = "1234567890";
        t.Cedente->ContaBancaria->DigitoConta = "1";
        t.Cedente->CodigoCedente = "12345678901";
        t.Cedente->DigitoCodigoCedente = "2";
        t.Carteira = "11";
        t.NossoNumero = "1234504";
    } else if (banco == "399") {
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->ContaBancaria->NumeroConta = "654321";
        t.Cedente->ContaBancaria->DigitoConta = "7";
        t.Cedente->CodigoCedente = "1234567";
        t.DataJuliana = "1314";
        t.Parcela = "002";
    } else if (banco == "033") {
        t.Cedente->ContaBancaria->CodigoAgencia = "3456";
        t.Cedente->CodigoCedente = "1234567";
        t.Carteira = "101";
    }
}

QString executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << programa.toStdString() << " did not finish";
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The barcode of one PDF page as a reader decodes it from a 300 dpi rendering.
QString lerCodigoBarras(const QString &pdf, int pagina, const QString &pasta)
{
    const QString base = QDir(pasta).filePath(QStringLiteral("pagina"));
    executar(QStringLiteral("pdftoppm"), {"-r", "300", "-gray", "-png", "-singlefile", "-f", QString::number(pagina), "-l",
                                          QString::number(pagina), pdf, base});
    return executar(QStringLiteral("zbarimg"), {"--raw", "-q", "-Sdisable", "-Si25.enable", base + ".png"});
}

// The slips' temporary folder of one test (tests run side by side write same-named files).
class PastaTemporaria {
public:
    PastaTemporaria() : m_anterior(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_pasta.path().toLocal8Bit()); }
    ~PastaTemporaria() { qputenv("TMPDIR", m_anterior); }
    QString path() const { return m_pasta.path(); }

private:
    QByteArray m_anterior;
    QTemporaryDir m_pasta;
};

}  // namespace

// Each page variant as a PDF: typeable line, values, dates, parties and instructions where the
// page puts them, the variant's own texts, and bars that decode to the slip's 44 digits.
TEST(PaginaBoleto, EachVariantWritesAPdfWhoseTextsAndBarsReadBack)
{
    struct Caso {
        const char *banco;
        int cobrancaRegistrada;
        QStringList proprios;  // texts only this page has
        QStringList ausentes;  // texts this page must not show
    };
    const Caso casos[] = {
        {"341", 1, {"Recibo Pagador", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "341-7", "Beneficiário", "CIP"},
         {"SAC CAIXA", "CHAVE ASBACE", "Cedente"}},
        {"104", 1, {"SAC CAIXA: 0800 726 0101", "Espécie Moeda", "Quantidade Moeda", "(+) Mora/Multa/Juros", "104-0",
                    "Instruções (Texto de Responsabilidade do Beneficiário)"},
         {"CIP", "CHAVE ASBACE"}},
        {"021", 1, {"CHAVE ASBACE: ", "021-3"}, {"SAC CAIXA"}},
        {"399", 0, {"CNR - COBRANÇA NÃO REGISTRADA", "Recibo do Sacado", "Cedente", "CPF/CNPJ do Sacado", "Data de Emissão",
                    "Parcela", "002", "banco sacado."},
         {"Beneficiário", "CIP", "Recibo do Pagador"}},
    };
    PastaTemporaria pasta;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        TgbTitulo t;
        titulo(t, c.banco);
        t.CobrancaRegistrada = c.cobrancaRegistrada;
        t.Cedente->LinhaDigitavelRecibPagador = "1";
        const TgbCobCodBar codigo = t.CodigoBarra();
        QStringList instrucoes;
        const QString pdf = t.GerarPDF("X", "A", instrucoes);
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith("Tit" + t.NossoNumero + "NF4711-1"));
        EXPECT_TRUE(pdf.endsWith(".pdf"));
        EXPECT_EQ(instrucoes, QStringList{"Nao receber apos 30 dias do vencimento"});
        EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");

        // pdftotext puts one blank between words and keeps the fonts' ligatures.
        const QString texto = pdfText(pdf).simplified().normalized(QString::NormalizationForm_KC);
        for (QString esperado :
             {codigo.LinhaDigitavel(), QString("1.234,56"), QString("10/05/2024"), QString("10/04/2024"), QString("NF4711-1"),
              u("FRIGORÍFICO BOA CARNE LTDA"), u("AÇOUGUE SÃO JORGE"), QString("CNPJ: 98.765.432/0001-10"),
              QString("RUA DAS FLORES, 120"), QString("13010-050    Centro    Campinas"),
              QString("Nao receber apos 30 dias do vencimento"), u("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")})
            EXPECT_TRUE(texto.contains(esperado.simplified())) << esperado.toStdString();
        for (const QString &esperado : c.proprios)
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
        for (const QString &ausente : c.ausentes)
            EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();
        if (QString(c.banco) == "021")
            EXPECT_TRUE(texto.contains("CHAVE ASBACE: " + t.ChaveASBACE));
        if (QString(c.banco) == "399") {
            // The unregistered page has no typeable line on the payer's receipt: it shows once.
            EXPECT_EQ(texto.count(codigo.LinhaDigitavel()), 1);
        } else {
            EXPECT_EQ(texto.count(codigo.LinhaDigitavel()), 2);
        }

        EXPECT_EQ(lerCodigoBarras(pdf, 1, pasta.path()), codigo.Codigo);
        QFile::remove(pdf);
    }
}

// With both optional parts the compensation slip moves to a second page; the bars still decode.
TEST(PaginaBoleto, OptionalPartsAddPagesAndKeepTheBarsReadable)
{
    TgbTitulo t;
    titulo(t, "033");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    PastaTemporaria pasta;
    QStringList instrucoes;
    const QString pdf = t.GerarPDF("X", "A", instrucoes);
    // The slip goes to the session's private folder, whatever TMPDIR says when it is written.
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), sys::privateTempDir());
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "2");
    const QString primeira = pdfText(pdf, 1).simplified();
    EXPECT_TRUE(primeira.contains("Comprovante de Entrega"));
    EXPECT_TRUE(primeira.contains("Ficha de Registro"));
    EXPECT_TRUE(primeira.contains("( ) Mudou-se"));
    EXPECT_TRUE(pdfText(pdf, 2).simplified().contains(u("Autenticação mecânica - Ficha de Compensação")));
    EXPECT_EQ(lerCodigoBarras(pdf, 2, pasta.path()), t.CodigoBarra().Codigo);
    QFile::remove(pdf);
}

TEST(PaginaBoleto, PageChoiceByBank)
{
    struct {
        const char *banco;
        int registrada;
        TBoleto::TLeiaute leiaute;
    } casos[] = {
        {"399", 0, TBoleto::lgSemRegistro}, {"399", 1, TBoleto::lgGeral}, {"104", 0, TBoleto::lg104},
        {"104", 1, TBoleto::lg104},         {"021", 1, TBoleto::lg021},   {"341", 1, TBoleto::lgGeral},
    };
    for (const auto &c : casos) {
        TgbTitulo t;
        titulo(t, c.banco);
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(PaginaBoleto::Preenchida(t)->Leiaute(), c.leiaute) << c.banco << " " << c.registrada;
    }
    // The registered HSBC slip on the general page: "PD" and the nosso número as the write-off code.
    TgbTitulo hsbc;
    titulo(hsbc, "399");
    const auto p = PaginaBoleto::Preenchida(hsbc);
    EXPECT_EQ(p->Texto("txtEspecieDocumento3")->Caption, "PD");
    EXPECT_EQ(p->Texto("txtCodigoBaixa3")->Caption, p->Texto("txtNossoNumero3")->Caption);
    EXPECT_EQ(p->Texto("txtEspecieMoeda")->Caption, "REAL");
}

TEST(PaginaBoleto, NossoNumeroBlankOrZeroStopsTheFill)
{
    for (const char *nn : {"", "0", "0000"}) {
        TgbTitulo t;
        titulo(t, "341");
        t.NossoNumero = nn;
        PastaTemporaria pasta;
        QStringList instrucoes{"antes"};
        QString pdf = "x";
        EXPECT_EQ(mensagem([&] { pdf = t.GerarPDF("X", "A", instrucoes); }),
                  u("Nosso Número em branco ou Inválido (") + nn + ")!");
        EXPECT_EQ(pdf, "x");
    }
    TgbTitulo semModulo;
    titulo(semModulo, "998");
    semModulo.NossoNumero = "123";
    EXPECT_EQ(mensagem([&] { semModulo.Imprimir(); }), u("O banco 998 não está disponível"));
}

// Bank rules of the general page, on the filled boxes.
TEST(PaginaBoleto, BankRulesOfTheGeneralPage)
{
    {   // Santander: its logo in every part, an empty name box, the "RCR" wallet.
        TgbTitulo t;
        titulo(t, "033");
        t.ImprimeComprovanteEntrega = aSim;
        t.ImprimeFichaRegistro = tSim;
        const auto p = PaginaBoleto::Preenchida(t);
        for (const QString s : {"Entrega", "", "2", "3"}) {
            EXPECT_TRUE(p->Imagem((s == "Entrega" ? "imgNomeBancoEntregaSantander" : "imgNomeBancoSantander" + s))->Visible);
            EXPECT_FALSE(p->Imagem(s == "3" ? "imgNomeBanco03" : "imgNomeBanco" + s)->Visible);
            EXPECT_EQ(p->Texto("txtNomeBanco" + s)->Caption, "");
            EXPECT_EQ(p->Texto("lblLocalPagamento" + s)->Caption, u("Local de Pagamento (Pagável preferencialmente em qualquer Agência )"));
        }
        for (const QString s : {"", "2", "3"})
            EXPECT_EQ(p->Texto("txtCarteira" + s)->Caption, "RCR");
    }
    {   // Real keeps its name under the logo; the caption ends with it.
        TgbTitulo t;
        titulo(t, "356");
        t.NossoNumero = "1234560";  // the page's box holds seven digits
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->CodigoCedente = "1234567";
        t.Carteira = "20";
        const auto p = PaginaBoleto::Preenchida(t);
        EXPECT_TRUE(p->Imagem("imgNomeBancoReal3")->Visible);
        EXPECT_FALSE(p->Texto("txtNomeBanco3")->Caption.isEmpty());
        EXPECT_EQ(p->Texto("lblLocalPagamento3")->Caption,
                  u("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + p->Texto("txtNomeBanco3")->Caption + ")");
    }
    {   // Itaú without registration: the value column and two of its captions stay empty.
        TgbTitulo t;
        titulo(t, "341");
        t.CobrancaRegistrada = 0;
        t.ImprimeFichaRegistro = tSim;
        t.DescontoAbatimento = 10;
        t.ValorCobrado = 20;
        t.ValorOutrosCreditos = 30;
        const auto p = PaginaBoleto::Preenchida(t);
        for (const QString s : {"", "2", "3"}) {
            for (const char *caixa : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                      "lblOutrasDeducoes", "lblOutrosAcrescimos"})
                EXPECT_EQ(p->Texto(caixa + s)->Caption, "") << caixa << s.toStdString();
        }
        t.CobrancaRegistrada = 1;
        const auto registrado = PaginaBoleto::Preenchida(t);
        EXPECT_EQ(registrado->Texto("txtValorCobrado3")->Caption, "20,00");
        EXPECT_EQ(registrado->Texto("txtValorMoraMultaB3")->Caption, "30,00");
        EXPECT_EQ(registrado->Texto("lblOutrosAcrescimos3")->Caption, u("(+) Outros Acréscimos"));
    }
}

// Instructions, parties and header of the payer's receipt.
TEST(PaginaBoleto, InstructionsPartiesAndReceiptHeader)
{
    TgbTitulo t;
    titulo(t, "341");
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = QDate(2024, 5, 20);
    t.ValorAbatimento = 5;
    t.ValorDesconto = -2.5;
    t.DataDesconto = QDate(2024, 5, 1);
    t.ValorMoraJuros = 1234.5;
    t.SacadoAvalista->Nome = "Maria Souza";
    t.SacadoAvalista->TipoInscricao = tiPessoaFisica;
    t.SacadoAvalista->NumeroCPFCGC = "12345678000199";
    t.Sacado->TipoInscricao = tiPessoaFisica;
    t.Sacado->NumeroCPFCGC = "1234567890";  // ten digits
    auto p = PaginaBoleto::Preenchida(t);
    const QStringList instrucoes = p->Memo("txtInstrucoes3")->Lines;
    EXPECT_EQ(instrucoes, (QStringList{"Protestar em 20/05/2024",
                                        u("Conceder abatimento de R$ 5,00 para pagamento até 10/05/2024"),
                                        u("Conceder desconto de -R$ 2,50 para pagamento até 01/05/2024"),
                                        "Cobrar juros de R$ 1.234,50 por dia de atraso",
                                        "Nao receber apos 30 dias do vencimento"}));
    EXPECT_EQ(p->Texto("txtValorDescontoAbatimento3")->Caption, "");  // nothing for zero or less
    EXPECT_EQ(p->Texto("txtSacadoAvalistaNome3")->Caption, "MARIA SOUZA");
    EXPECT_EQ(p->Texto("txtSacadoAvalistaCPFCGC")->Caption, "CNPJ: 12.345.678/0001-99");
    EXPECT_EQ(p->Texto("txtSacadoCPFCGC3")->Caption, "CPF:  12.345.678-90");
    // Without the beneficiary's flag the payer's receipt shows its title, not the typeable line.
    EXPECT_FALSE(p->Texto("txtLinhaDigitavel")->Visible);
    EXPECT_TRUE(p->Texto("lblReciboSacado")->Visible);

    // Bank 329: the title's own lines first; twelve lines leave nine in the printed memo.
    TgbTitulo qi;
    titulo(qi, "329");
    qi.Cedente->ContaBancaria->CodigoAgencia = "1";
    qi.Cedente->CodigoCedente = "1234567";
    qi.Carteira = "09";
    qi.NossoNumero = "12345678901";
    qi.GeraObsevacaoPadraoVariaveis = 1;
    qi.DataProtesto = QDate(2024, 5, 20);
    qi.Instrucoes.clear();
    for (int i = 1; i <= 12; ++i)
        qi.Instrucoes << QString("Linha %1").arg(i);
    PastaTemporaria pasta;
    QStringList mensagem;
    const QString pdf = qi.GerarPDF("X", "A", mensagem);
    EXPECT_EQ(mensagem.first(), "Linha 1");
    EXPECT_EQ(mensagem.last(), "Protestar em 20/05/2024");
    const QString texto = pdfText(pdf);
    // Each of the nine in both memos (the payer's receipt and the compensation slip).
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(texto.count(QRegularExpression(QString("\\bLinha %1\\b").arg(i))), 2) << i;
    EXPECT_FALSE(texto.contains("Linha 10"));
    EXPECT_TRUE(texto.contains("329-8"));
    QFile::remove(pdf);
}

// The due date, the instalment and the document value print inside their rows: their characters,
// measured with the font the page prints them with, lie between the row's top and bottom lines.
TEST(PaginaBoleto, DueDateAndValueStayInsideTheirRows)
{
    struct Caso {
        const char *banco;
        int registrada;
        QStringList textos;  // the boxes' texts
    };
    const Caso casos[] = {
        {"341", 1, {"10/05/2024", "1.234,56"}},
        {"104", 1, {"10/05/2024", "1.234,56"}},
        {"021", 1, {"10/05/2024", "1.234,56"}},
        {"399", 0, {"10/05/2024", "1.234,56", "002"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        TgbTitulo t;
        titulo(t, c.banco);
        t.CobrancaRegistrada = c.registrada;
        t.ImprimeComprovanteEntrega = aSim;
        t.ImprimeFichaRegistro = tSim;
        const auto pagina = PaginaBoleto::Preenchida(t);
        const prn::Document &doc = pagina->Prepare();
        int caixas = 0;
        for (const prn::Page &page : doc.pages) {
            // The horizontal rules of the page: height and extent.
            std::vector<prn::LineItem> regras;
            for (const prn::Item &item : page.items)
                if (const auto *l = std::get_if<prn::LineItem>(&item); l && std::fabs(l->from.y() - l->to.y()) < 0.01)
                    regras.push_back(*l);
            for (const prn::Item &item : page.items) {
                const auto *texto = std::get_if<prn::TextItem>(&item);
                if (!texto || texto->lines.size() != 1 || !c.textos.contains(texto->lines.first()))
                    continue;
                ++caixas;
                SCOPED_TRACE(texto->lines.first().toStdString());
                // The rules above and below the box that span it.
                const double esquerda = texto->box.left(), direita = texto->box.right();
                double acima = -1, abaixo = 1e9, meiaRegra = 0;
                for (const prn::LineItem &r : regras) {
                    if (std::min(r.from.x(), r.to.x()) > esquerda || std::max(r.from.x(), r.to.x()) < direita)
                        continue;
                    const double y = r.from.y();
                    if (y <= texto->box.top() && y > acima)
                        acima = y;
                    if (y > texto->box.top() && y < abaixo) {
                        abaixo = y;
                        meiaRegra = r.width / 2;
                    }
                }
                ASSERT_GE(acima, 0);
                ASSERT_LT(abaixo, 1e9);
                EXPECT_LE(texto->box.top() + prn::textHeight(texto->font), abaixo - meiaRegra)
                    << "row " << acima << "-" << abaixo << ", text at " << texto->box.top();
                EXPECT_TRUE(texto->font.bold());
            }
        }
        // Due date and value in each of the four parts; the unregistered page adds its instalment.
        EXPECT_EQ(caixas, c.textos.size() == 3 ? 11 : 8);
    }
}

// The page picture and its compensation slip.
TEST(PaginaBoleto, PagePictureAndCompensationSlip)
{
    TgbTitulo t;
    titulo(t, "104");
    const QImage pagina = t.ImagemBoleto();
    ASSERT_FALSE(pagina.isNull());
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    EXPECT_NEAR(pagina.width(), 794, 2);  // A4 at 96 dpi
    const QImage ficha = t.ImagemFichaCompensacao();
    EXPECT_LT(ficha.height(), pagina.height() / 2);
    EXPECT_GT(ficha.width(), 700);
    // The picture always uses the general page, so the bank 104 service lines are not on it.
    TBoleto geral;
    PaginaBoleto::Geral(t, geral);
    EXPECT_FALSE(geral.Existe("QRMemo1"));
}

// The preview shows the slip page under its report title; GerarPDF with "V" writes the file and
// previews the same page.
TEST(PaginaBoleto, PreviewShowsTheSlipUnderItsTitle)
{
    TgbTitulo t;
    titulo(t, "104");
    ScopedModal modal;
    for (int vez = 0; vez < 2; ++vez)
        modal->expect([](TForm *f) {
            auto *pv = qobject_cast<TReportPreviewForm *>(f);
            EXPECT_NE(pv, nullptr);
            if (!pv)
                return mrCancel;
            EXPECT_TRUE(pv->Caption().startsWith(u(" Cobrança - NF4711-1  ")));
            EXPECT_TRUE(pv->Caption().endsWith(u(" - Sacado: Açougue São Jorge")));
            EXPECT_EQ(pv->Viewer->PageCount(), 1);
            EXPECT_TRUE(prn::pageText(pv->Viewer->Document().pages[0]).contains("SAC CAIXA"));
            pv->B_Fechar->Click();
            return mrNone;
        });
    t.Visualizar();
    PastaTemporaria pasta;
    QStringList instrucoes;
    const QString pdf = t.GerarPDF("V", "A", instrucoes);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(modal->pending(), 0);
    QFile::remove(pdf);
}
