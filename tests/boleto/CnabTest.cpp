// Remittance and return files of banks 341, 653 and 104 against golden files worked out from the
// layouts (tests/boleto/fixtures/cnab), their refusals, and the text report of a file set.
#include "BoletoTestSupport.h"
#include "Classes/GBBoleto/gbCobArquivo.h"
#include "Classes/GBBoleto/gbCobranca.h"
#include "TestSupport.h"
#include "db/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Builds Caixa, Itaú and Voiter titles in memory, has TgbCobranca write them as remittances, and
// compares the result byte for byte with golden files. In the other direction it reads return
// files, as stored or altered in a temporary folder, and checks the titles, the records passed
// over and the text report. The titulo functions give valid titles, which a test then adapts to
// the bank and layout or spoils in one place to provoke a refusal. Refusals are compared by their
// full text through mensagem, whose placeholder for "nothing raised" makes an unexpected success a
// mismatch too. Expected positions and line numbers depend on the stored fixtures, so both must
// change together.
void PrintTo(const QString &texto, std::ostream *os) { *os << '"' << texto.toStdString() << '"'; }
// Both printers stay outside the anonymous namespace because gtest finds them by
// argument-dependent lookup on the Qt types. The bar after each break shows where an element
// starts, which makes leading blanks visible in a failed comparison.
void PrintTo(const QStringList &lista, std::ostream *os) { *os << lista.join("\n|").toStdString(); }

namespace {

using boletoteste::mensagem;
using boletoteste::u;

QString fixture(const QString &nome) { return testFixturePath(QStringLiteral("boleto/fixtures/cnab/") + nome); }

// The file is opened without text mode, so CR LF reaches the comparisons unchanged. EXPECT is used
// because gtest's ASSERT macros need a function returning void; after a failed open the path is
// reported and the caller gets an empty array.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// Truncation matters because tests write one name several times, and a shorter text would
// otherwise keep the tail of the longer one. The data reaches the disk when f is destroyed on
// return, before the caller reads it. A failed ASSERT here leaves this function alone, not the
// calling test.
void gravar(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// The beneficiary of every fixture title.
void cedente(TgbTitulo &t, const QString &banco)
{
    t.Cedente->TipoInscricao = tiPessoaJuridica;
    t.Cedente->NumeroCPFCGC = "12345678000190";
    t.Cedente->Nome = u("Frigorífico Novra Ltda");
    t.Cedente->ContaBancaria->Banco.SetCodigo(banco);
    // Caixa titles carry a beneficiary code and a branch digit of their own, while the other banks
    // are identified here by branch and account only. Tests that move a title to another bank
    // change just the bank code and keep the rest of these values.
    if (banco == "104") {
        t.Cedente->CodigoCedente = "123456";
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->ContaBancaria->DigitoAgencia = "5";
        t.Cedente->ContaBancaria->NumeroConta = "000123456";
        t.Cedente->ContaBancaria->DigitoConta = "7";
        t.Carteira = "1";
    } else {
        t.Cedente->ContaBancaria->CodigoAgencia = "57";
        t.Cedente->ContaBancaria->NumeroConta = "12345";
        t.Cedente->ContaBancaria->DigitoConta = "6";
        t.Carteira = "109";
    }
}

// Registration of a person's title, due 10/05/2024, with interest and no interest date.
void titulo1(TgbTitulo &t, const QString &banco)
{
    cedente(t, banco);
    t.TipoOcorrencia = toRemessaRegistrar;
    t.SeuNumero = banco == "104" ? "123" : "NF000123-1";
    // The 17-digit Caixa number suits CNAB 240 only. CNAB 400 takes at most ten digits, so tests
    // of that layout must replace it before generating.
    t.NossoNumero = banco == "104" ? "14000000000000123" : "12345602";
    t.NumeroDocumento = "000123/1";
    t.DataVencimento = QDate(2024, 5, 10);
    t.DataDocumento = QDate(2024, 4, 10);
    t.ValorDocumento = 1234.56;
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    // Interest without DataMoraJuros is refused in Caixa's CNAB 240, so tests using this title
    // there set the date themselves.
    t.ValorMoraJuros = 0.41;
    t.DataProtesto = QDate(2024, 5, 20);
    t.Sacado->TipoInscricao = tiPessoaFisica;
    t.Sacado->NumeroCPFCGC = "12345678909";
    t.Sacado->Nome = u("José da Silva Açougue");
    t.Sacado->Endereco->Rua = "Rua das Flores";
    t.Sacado->Endereco->Numero = "120";
    t.Sacado->Endereco->Complemento = "Sala 2";
    t.Sacado->Endereco->Bairro = "Centro";
    // Four digits where titulo2 has eight, so the remittance also meets a short CEP.
    t.Sacado->Endereco->CEP = "1234";
    t.Sacado->Endereco->Cidade = "Curitiba";
    t.Sacado->Endereco->Estado = "PR";
}

// A company's title with discount, IOF and abatement, for write-off (or a due-date change).
void titulo2(TgbTitulo &t, const QString &banco, TTipoOcorrencia ocorrencia)
{
    cedente(t, banco);
    t.TipoOcorrencia = ocorrencia;
    t.SeuNumero = banco == "104" ? "124" : "NF000124-1";
    t.NossoNumero = banco == "104" ? "14000000000000124" : "12345610";
    t.NumeroDocumento = "000124/1";
    t.DataVencimento = QDate(2024, 6, 15);
    t.DataDocumento = QDate(2024, 4, 15);
    t.ValorDocumento = 500;
    t.EspecieDocumento = banco == "104" ? edRecibo : edDuplicataServicoIndicacao;
    t.AceiteDocumento = adSim;
    t.EmissaoBoleto = ebBancoEmite;
    t.DataDesconto = QDate(2024, 6, 5);
    t.ValorDesconto = 25.5;
    t.ValorIOF = 1.23;
    t.ValorAbatimento = 10;
    // Five days before the due date, so a protest term counted from the due date is negative for
    // this title; in titulo1 it is ten days.
    t.DataProtesto = QDate(2024, 6, 10);
    t.DataBaixa = QDate(2024, 7, 15);
    t.Sacado->TipoInscricao = tiPessoaJuridica;
    t.Sacado->NumeroCPFCGC = "98765432000110";
    t.Sacado->Nome = u("Mercado Bom Preço Comércio de Alimentos");
    t.Sacado->Endereco->Rua = "Av. Brasil";
    t.Sacado->Endereco->Numero = "1500";
    t.Sacado->Endereco->Bairro = "Jardim Paulistano";
    t.Sacado->Endereco->CEP = "01310100";
    // Estado and Complemento stay unset. The report then keeps their separators around nothing, as
    // in "1500  - Jardim Paulistano" and "São Paulo -  - 01310-100".
    t.Sacado->Endereco->Cidade = u("São Paulo");
}

// The folder and its files are deleted when the object goes out of scope, so it must outlive the
// reads and writes made through its paths. Caminho only composes a path and creates nothing.
struct Pasta {
    QTemporaryDir dir;
    QString Caminho(const QString &nome) const { return dir.filePath(nome); }
};

}  // namespace

// Each row is one bank and layout. The titles are adapted to it, generated into the temporary
// folder and compared with the golden file of the same name, which is then checked for line width.
TEST(CnabBoleto, RemittanceFilesMatchTheLayouts)
{
    struct Caso {
        const char *banco;
        TLayoutArquivo layout;
        TTipoMovimento movimento;
        int titulos;
        const char *golden;
        int largura;
    } casos[] = {
        {"341", laCNAB400, tmRetorno, 2, "remessa341.rem", 400},
        {"653", laCNAB400, tmRemessa, 1, "remessa653.rem", 400},
        {"104", laCNAB240, tmRemessaTeste, 2, "remessa104-240.rem", 240},
        {"104", laCNAB400, tmRemessa, 2, "remessa104-400.rem", 400},
    };
    Pasta pasta;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.golden);
        TgbCobranca cobranca;
        cobranca.NomeArquivo = pasta.Caminho(c.golden);
        cobranca.LayoutArquivo = c.layout;
        // The first row hands in tmRetorno although it generates a remittance. Generation has to
        // turn that into tmRemessa, and the last check of the loop looks for it.
        cobranca.TipoMovimento = c.movimento;
        // The comparison covers every byte, so the file number and time are constants instead of
        // coming from a counter or the clock.
        cobranca.NumeroArquivo = 7;
        cobranca.DataArquivo = QDateTime(QDate(2024, 5, 2), QTime(14, 30, 15));
        TgbTitulo t1, t2;
        titulo1(t1, c.banco);
        if (QString(c.banco) == "104") {
            // titulo1 has interest of 0.41 and no start date, which CNAB 240 would refuse; the day
            // after the due date fills it in.
            t1.DataMoraJuros = QDate(2024, 5, 11);
            t1.Instrucoes << u("Não receber após 30 dias") << "Multa de 2%";
            // Only the golden names containing "400" get the ten-digit number. With the 17 digits
            // from titulo1 the CNAB 400 file would be refused, while the CNAB 240 file keeps them.
            t1.NossoNumero = QString(c.golden).contains("400") ? "8200000125" : t1.NossoNumero;
            t1.SeuNumero = QString(c.golden).contains("400") ? "125" : t1.SeuNumero;
        }
        cobranca.Titulos.Add(t1);
        if (c.titulos == 2) {
            const bool caixa400 = QString(c.golden) == "remessa104-400.rem";
            // Only Caixa's CNAB 240 row sends a due-date change; the other two-title rows send a
            // write-off. The second title thus covers two occurrences across the layouts.
            titulo2(t2, c.banco, QString(c.banco) == "104" && !caixa400 ? toRemessaAlterarVencimento : toRemessaBaixar);
            if (caixa400) {
                t2.NossoNumero = "8200000126";
                t2.SeuNumero = "126";
            }
            cobranca.Titulos.Add(t2);
        }
        // The streamed part is evaluated only on failure. It then generates a second time to show
        // the text of an exception, so a passing row generates once.
        ASSERT_TRUE(cobranca.GerarRemessa()) << mensagem([&] { cobranca.GerarRemessa(); }).toStdString();
        const QByteArray obtido = ler(cobranca.NomeArquivo), esperado = ler(fixture(c.golden));
        EXPECT_EQ(obtido.toStdString(), esperado.toStdString());
        // The golden files themselves: every line of the layout's width, ended by CR LF.
        const QList<QByteArray> linhas = esperado.split('\n');
        // Splitting at LF leaves an empty last piece only when the file ends with a break, so this
        // proves that the last record is terminated.
        EXPECT_TRUE(linhas.last().isEmpty());
        // The loop leaves out that empty last piece. LF went with the split but CR is still on
        // each line, so a 400-position record measures 401 bytes and a 240-position one 241.
        for (int i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].size(), c.largura + 1) << i + 1;
        EXPECT_EQ(cobranca.TipoMovimento, c.movimento == tmRemessaTeste ? tmRemessaTeste : tmRemessa);
    }
}

// A sound first title is followed by a second one spoilt by muda, so each refusal has to come
// after a title that could have been written. Both the exact message and the absence of a file are
// checked.
TEST(CnabBoleto, RemittanceRefusals)
{
    Pasta pasta;
    const QString nome = pasta.Caminho("recusada.rem");
    struct Caso {
        const char *banco;
        TLayoutArquivo layout;
        // Applied to the second title only. The first keeps the row's bank, which is why the
        // message for a title moved to 237 still names 341 as the bank of the file.
        std::function<void(TgbTitulo &)> muda;
        QString mensagem;
    } casos[] = {
        {"341", laCNAB400, [](TgbTitulo &t) { t.Cedente->ContaBancaria->Banco.SetCodigo("237"); },
         u("Titulo não pertence ao banco 341 - Banco Itaú S.A.")},
        {"341", laCNAB400, [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         u("Ocorrência inválida em remessa - Nosso número: 12345610 / Seu número: NF000124-1")},
        {"104", laCNAB400, [](TgbTitulo &t) { t.NossoNumero = "0008200000124"; t.TipoOcorrencia = toRemessaProtestar; },
         u("Ocorrência inválida em remessa - Nosso número: 0008200000124 / Seu número: 124")},
        // A nosso número the line has no room for is refused, not cut to its last digits (the
        // bank would register another title): Itaú takes 8 digits, Caixa's CNAB 400 ten.
        {"341", laCNAB400, [](TgbTitulo &t) { t.NossoNumero = "912345610"; },
         u("O nosso número 912345610 tem 9 dígitos e o banco 341 - Banco Itaú S.A. aceita no máximo 8: a remessa não "
           "pode ser gerada.")},
        {"104", laCNAB400, [](TgbTitulo &t) { t.NossoNumero = "14000000000000124"; },
         u("O nosso número 14000000000000124 tem 17 dígitos e o banco 104 - Caixa Econ. Federal aceita no máximo 10: "
           "a remessa não pode ser gerada.")},
        {"104", laCNAB240, [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; },
         u("Ocorrência inválida em remessa - Nosso número: 14000000000000124 / Seu número: 124")},
        {"104", laCNAB240, [](TgbTitulo &t) { t.ValorMoraJuros = 0.5; },
         u("O título (Nosso Número: 14000000000000124 / Seu Número: 124) tem juros de mora sem a data de início "
           "dos juros")},
        {"104", laCNAB240, [](TgbTitulo &t) { t.Cedente->ContaBancaria->Banco.SetCodigo("341"); },
         u("O título (Nosso Número: 14000000000000124) não pertence ao banco 104 (Caixa Econ. Federal)")},
        {"104", laCNAB240, [](TgbTitulo &t) { t.DataProtesto = QDate(2024, 10, 1); },
         u("O prazo de protesto de 108 dias do título (Nosso Número: 14000000000000124) não cabe no arquivo")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // All rows share one name. Removing a leftover first makes the existence check below speak
        // for this row alone.
        QFile::remove(nome);
        TgbCobranca cobranca;
        cobranca.NomeArquivo = nome;
        cobranca.LayoutArquivo = c.layout;
        TgbTitulo t1, t2;
        titulo1(t1, c.banco);
        // Keeps the first title acceptable in CNAB 240. Without the date its own interest would be
        // refused, and the message would name 14000000000000123 instead of the second title.
        t1.DataMoraJuros = QDate(2024, 5, 11);
        titulo2(t2, c.banco, toRemessaBaixar);
        if (QString(c.banco) == "104" && c.layout == laCNAB400)
            t1.NossoNumero = "8200000123";
        // Runs after titulo2 has filled everything, so its change is the last word. The Caixa CNAB
        // 400 rows also set the nosso número here, since the one from titulo2 has 17 digits.
        c.muda(t2);
        cobranca.Titulos.Add(t1);
        cobranca.Titulos.Add(t2);
        EXPECT_EQ(mensagem([&] { cobranca.GerarRemessa(); }), c.mensagem);
        // No partial file may stay behind, even though the first title was good: a remittance is
        // written whole or not at all.
        EXPECT_FALSE(QFile::exists(nome));
    }

    // No titles; a Caixa file set without a layout writes nothing; a bank without files refuses.
    TgbCobranca vazia;
    vazia.NomeArquivo = nome;
    EXPECT_EQ(mensagem([&] { vazia.GerarRemessa(); }),
              u("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    TgbTitulo t;
    titulo1(t, "104");
    vazia.Titulos.Add(t);
    // An unset layout for Caixa is answered with false and no exception, unlike the refusals
    // above. Callers therefore need to look at the return value as well as catch.
    vazia.LayoutArquivo = laOutro;
    EXPECT_FALSE(vazia.GerarRemessa());
    EXPECT_FALSE(QFile::exists(nome));
    // The layout is still laOutro, yet this call raises where the last one returned false: a bank
    // with no file support is reported whatever the layout.
    vazia.Titulos.Items(0)->Cedente->ContaBancaria->Banco.SetCodigo("999");
    EXPECT_EQ(mensagem([&] { vazia.GerarRemessa(); }),
              u("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
}

namespace {

// Rows fill this by position, so the field order is part of the tables. The last Itaú row, 300,
// 1.2, 0, 1.5, 5, 3, 0.4, means a charge of 1.20, no interest, other credits of 1.50, a discount
// of 5, an abatement of 3 and IOF of 0.40.
struct Esperado {
    TTipoOcorrencia ocorrencia;
    const char *nossoNumero;
    Currency valor, despesa, juros, outros, desconto, abatimento, iof;
    // A default QDate stands for a title with no credit date. Two null dates compare equal, so the
    // check needs no special case.
    QDate credito;
};

void confere(const TgbCobranca &c, const std::vector<Esperado> &esperados)
{
    // A wrong count stops here, before the index could run past the expected rows. Only this
    // function ends; the calling test goes on to its report check.
    ASSERT_EQ(c.Titulos.Count(), int(esperados.size()));
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        SCOPED_TRACE(i);
        const TgbTitulo &t = *c.Titulos.Items(i);
        const Esperado &e = esperados[size_t(i)];
        EXPECT_EQ(t.TipoOcorrencia, e.ocorrencia);
        EXPECT_EQ(t.NossoNumero, e.nossoNumero);
        EXPECT_DOUBLE_EQ(t.ValorDocumento, e.valor);
        EXPECT_DOUBLE_EQ(t.ValorDespesaCobranca, e.despesa);
        EXPECT_DOUBLE_EQ(t.ValorMoraJuros, e.juros);
        EXPECT_DOUBLE_EQ(t.ValorOutrosCreditos, e.outros);
        EXPECT_DOUBLE_EQ(t.ValorDesconto, e.desconto);
        EXPECT_DOUBLE_EQ(t.ValorAbatimento, e.abatimento);
        EXPECT_DOUBLE_EQ(t.ValorIOF, e.iof);
        EXPECT_EQ(t.DataCredito, e.credito);
    }
}

// The report prints the path of the file it read, which differs from one machine to the next. The
// stored report holds a marker in its place, replaced here by the path in use.
QString relatorioEsperado(const char *golden, const QString &arquivo)
{
    return QString::fromUtf8(ler(fixture(golden))).replace("@ARQUIVO@", arquivo);
}

}  // namespace

// No bank or layout is set before reading: LerRetorno has to work both out from the file. The
// titles are checked value by value first, then the same object is turned into its report.
TEST(CnabBoleto, ReturnFilesAndTheirReports)
{
    struct Caso {
        const char *arquivo, *relatorio;
        TLayoutArquivo layout;
        std::vector<Esperado> titulos;
    } casos[] = {
        {"retorno341.ret", "relatorio341.txt", laCNAB400,
         {{toRetornoLiquidado, "12345602", 1234.56, 2.5, 0.82, 0, 0, 0, 0, QDate(2024, 5, 13)},
          {toRetornoBaixado, "12345610", 500, 0, 0, 0, 0, 0, 0, QDate()},
          {toRetornoRegistroRecusado, "12345628", 80, 0, 0, 0, 0, 0, 0, QDate()},
          {toRetornoLiquidado, "12345636", 300, 1.2, 0, 1.5, 5, 3, 0.4, QDate(2024, 5, 31)}}},
        // The written-off title has no segment U: nothing of the paid title before it.
        {"retorno104-240.ret", "relatorio104-240.txt", laCNAB240,
         {{toRetornoLiquidado, "0000000123", 1234.56, 2.5, 0.82, 1.5, 0, 0, 0, QDate(2024, 5, 14)},
          {toRetornoBaixado, "0000000124", 500, 0, 0, 0, 0, 0, 0, QDate()},
          {toRetornoRegistroRecusado, "0000000125", 80, 1.8, 0, 0, 0, 0, 0, QDate()},
          {toRetornoRegistroConfirmado, "0000000126", 200, 0, 0, 0, 0, 0, 0, QDate()}}},
        {"retorno104-400.ret", "relatorio104-400.txt", laCNAB400,
         {{toRetornoLiquidado, "0000000125", 1234.56, 2.5, 1.1, 0, 0, 0, 0, QDate(2024, 5, 13)},
          {toRetornoBaixado, "0000000126", 500, 0, 0, 0, 0, 0, 0, QDate()},
          {toRetornoRegistroRecusado, "0000000127", 80, 0, 0, 0, 0, 0, 0, QDate()}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        TgbCobranca cobranca;
        cobranca.NomeArquivo = fixture(c.arquivo);
        ASSERT_TRUE(cobranca.LerRetorno()) << mensagem([&] { cobranca.LerRetorno(); }).toStdString();
        EXPECT_EQ(cobranca.LayoutArquivo, c.layout);
        EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
        EXPECT_EQ(cobranca.NumeroArquivo, 42);
        // The date comes back with midnight as its time in all three fixtures.
        EXPECT_EQ(cobranca.DataArquivo, QDateTime(QDate(2024, 5, 14), QTime(0, 0)));
        confere(cobranca, c.titulos);
        const QStringList relatorio = cobranca.Relatorio();
        // join puts nothing after the last element, so a break is added to match the stored text,
        // which ends with one.
        EXPECT_EQ((relatorio.join('\n') + '\n').toStdString(),
                  relatorioEsperado(c.relatorio, cobranca.NomeArquivo).toStdString());
    }

    // The fields the report does not show.
    TgbCobranca itau;
    itau.NomeArquivo = fixture("retorno341.ret");
    itau.LerRetorno();
    const TgbTitulo &pago = *itau.Titulos.Items(0);
    EXPECT_EQ(pago.Cedente->TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente->ContaBancaria->Banco.Codigo(), "341");
    EXPECT_EQ(pago.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(itau.Titulos.Items(1)->EspecieDocumento, edDuplicataServico);
    EXPECT_EQ(itau.Titulos.Items(2)->EspecieDocumento, edOutros);
    EXPECT_EQ(pago.Sacado->TipoInscricao, tiOutro);
    TgbCobranca caixa;
    caixa.NomeArquivo = fixture("retorno104-240.ret");
    caixa.LerRetorno();
    // Structural records between the first and last title are listed with their line numbers
    // instead of vanishing silently. Here they are the end of one lot and the start of the next.
    EXPECT_EQ(caixa.RegistrosIgnorados,
              QStringList({"Linha 8: trailer do lote 0001", "Linha 9: header do lote 0002"}));
    EXPECT_EQ(caixa.Titulos.Items(0)->SeuNumero, "00000000123");
    EXPECT_EQ(caixa.Titulos.Items(0)->DataVencimento, QDate(2024, 5, 10));
    EXPECT_EQ(caixa.Titulos.Items(2)->MotivoRejeicaoComando, "0809");
    EXPECT_EQ(caixa.Titulos.Items(2)->Sacado->TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(caixa.Titulos.Items(3)->Cedente->ContaBancaria->NumeroConta, "000000123456");
}

// The same return written as banks and transfers leave it: line breaks with or without the
// carriage return, no break after the trailer, an end-of-file mark, a payer name in Latin-1 (one
// position a byte), and a file far larger than one read's piece.
TEST(CnabBoleto, ReturnFileTextsReadAlike)
{
    Pasta pasta;
    const QByteArray itau = ler(fixture("retorno341.ret"));
    QList<QByteArray> linhas = itau.split('\n');
    // Takes off the CR that the split left; chop(0) leaves a line without one unchanged. The cases
    // below can then put back whichever break they need.
    for (QByteArray &l : linhas)
        l.chop(l.endsWith('\r') ? 1 : 0);
    // Drops the empty piece after the final break, so that joining the lines gives a text with no
    // break after the trailer.
    while (linhas.last().isEmpty())
        linhas.removeLast();
    ASSERT_EQ(linhas.size(), 6);  // header, four titles, trailer
    QByteArray latin1 = itau;
    // The offset skips the header and its CR LF, then 324 bytes of the first title: 400 + 2 + 324
    // = 726. Seven bytes replace the seven of "JOSE DA", so nothing shifts; in UTF-8 the Ç would
    // take two bytes and push every later field by one.
    latin1.replace(linhas.at(0).size() + 2 + 324, 7, "A\xC7OUGUE");
    const QStringList nossos = {"12345602", "12345610", "12345628", "12345636"};
    struct Caso {
        const char *nome;
        QByteArray dados;
    } casos[] = {
        {"line feeds alone", linhas.join('\n') + '\n'},
        {"no break after the trailer", linhas.join("\r\n")},
        {"end-of-file mark", itau + "\x1a"},
        {"Latin-1 payer", latin1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = pasta.Caminho("r.ret");
        gravar(nome, c.dados);
        TgbCobranca cobranca;
        cobranca.NomeArquivo = nome;
        ASSERT_TRUE(cobranca.LerRetorno()) << mensagem([&] { cobranca.LerRetorno(); }).toStdString();
        ASSERT_EQ(cobranca.Titulos.Count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cobranca.Titulos.Items(i)->NossoNumero, nossos.at(i));
        // Only the Latin-1 case has another payer in its first title, so comparing the data is
        // enough to choose the expected name.
        EXPECT_EQ(cobranca.Titulos.Items(0)->Sacado->Nome,
                  c.dados == latin1 ? u("AÇOUGUE SILVA ACOUGUE") : u("JOSE DA SILVA ACOUGUE"));
        EXPECT_DOUBLE_EQ(cobranca.Titulos.Items(3)->ValorDocumento, 300);
    }

    // 1,500 titles (600 kB): the first title's line again and again, each with its own nosso
    // número and sequence, then the trailer counting them.
    const int n = 1500;
    // The file comes to 1502 records of 402 bytes, that is 603,804 bytes.
    QByteArray grande = linhas.at(0) + "\r\n";
    for (int i = 0; i < n; ++i) {
        QByteArray l = linhas.at(1);
        // Position 63 on, eight digits. Counting from 10000000 keeps the width constant up to
        // 10001499, so the record stays at 400 positions.
        l.replace(62, 8, QByteArray::number(10000000 + i));
        // The header is record 1, so the first title, i = 0, is number 2 and the last is 1501.
        l.replace(394, 6, QByteArray::number(i + 2).rightJustified(6, '0'));
        grande += l + "\r\n";
    }
    QByteArray trailer = linhas.at(5);
    // The trailer counts itself and the header besides the titles: 1500 + 2 = 1502. Left at the
    // old number, the whole file would be refused.
    trailer.replace(394, 6, QByteArray::number(n + 2).rightJustified(6, '0'));
    grande += trailer + "\r\n";
    const QString nome = pasta.Caminho("grande.ret");
    gravar(nome, grande);
    TgbCobranca cobranca;
    cobranca.NomeArquivo = nome;
    ASSERT_TRUE(cobranca.LerRetorno()) << mensagem([&] { cobranca.LerRetorno(); }).toStdString();
    ASSERT_EQ(cobranca.Titulos.Count(), n);
    for (int i = 0; i < n; ++i) {
        const TgbTitulo &t = *cobranca.Titulos.Items(i);
        // One combined condition gives at most one failure per title, naming what was read. Since
        // each title has its own nosso número, a record lost or repeated between pieces shows at
        // its exact place.
        if (t.NossoNumero != QString::number(10000000 + i) || t.Sacado->Nome != u("JOSE DA SILVA ACOUGUE") ||
            t.ValorDocumento != 1234.56 || t.DataCredito != QDate(2024, 5, 13))
            ADD_FAILURE() << "title " << i + 1 << " read as " << t.NossoNumero.toStdString() << " "
                          << t.Sacado->Nome.toStdString();
    }
}

// Starts from good files and damages a single line of each copy. The refusal must name that line,
// and nothing of the read may remain in the collection.
TEST(CnabBoleto, MalformedReturnFilesAreRefusedWhole)
{
    Pasta pasta;
    // Each case changes one line of a good file (1-based line, the new text) and expects the refusal.
    const auto trocar = [](QByteArray dados, int linha, int posicao, const QByteArray &texto) {
        QList<QByteArray> linhas = dados.split('\n');
        // Line and position count from 1, as in the messages, and are turned into indexes here.
        // The text overwrites as many bytes as it has, so the width stays right and only the
        // content is at fault: "000009" at 395 covers positions 395 to 400.
        linhas[linha - 1].replace(posicao - 1, texto.size(), texto);
        return linhas.join('\n');
    };
    const auto cortar = [](QByteArray dados, int linha) {
        QList<QByteArray> linhas = dados.split('\n');
        // Takes out one byte at position 11, leaving the break alone. A 400-position line then has
        // 399, and a 240-position one 239.
        linhas[linha - 1].remove(10, 1);
        return linhas.join('\n');
    };
    const QByteArray itau = ler(fixture("retorno341.ret")), caixa240 = ler(fixture("retorno104-240.ret")),
                     caixa400 = ler(fixture("retorno104-400.ret"));
    struct Caso {
        QByteArray dados;
        QString mensagem;
    } casos[] = {
        {cortar(itau, 3), u("Linha 3 do arquivo retorno: a linha tem 399 posições em vez de 400")},
        {trocar(itau, 6, 395, "000009"),
         u("Linha 6 do arquivo retorno: o trailer tem o número de registro 9, mas o arquivo tem 6 registros")},
        {trocar(itau, 4, 1, "X"), u("Linha 4 do arquivo retorno: tipo de registro \"X\" desconhecido")},
        {trocar(itau, 5, 153, "00000000A0000"),
         u("Linha 5 do arquivo retorno: '00000000A0000' (posições 153 a 165) não é um valor inteiro válido")},
        {trocar(itau, 2, 296, "310624"),
         u("Linha 2 do arquivo retorno: '310624' (posições 296 a 301) não é uma data válida")},
        {cortar(caixa240, 5), u("Linha 5 do arquivo retorno: a linha tem 239 posições em vez de 240")},
        {trocar(caixa240, 8, 18, "000006"),
         u("Linha 8 do arquivo retorno: o trailer do lote 0001 informa 6 registros, mas o lote tem 7")},
        {trocar(caixa240, 13, 24, "000012"),
         u("Linha 13 do arquivo retorno: o trailer informa 12 registros, mas o arquivo tem 13")},
        {trocar(caixa240, 13, 18, "000001"),
         u("Linha 13 do arquivo retorno: o trailer informa 1 lotes, mas o arquivo tem 2")},
        {trocar(caixa240, 6, 8, "7"), u("Linha 6 do arquivo retorno: tipo de registro \"7\" desconhecido")},
        {trocar(caixa400, 5, 395, "000004"),
         u("Linha 5 do arquivo retorno: o trailer tem o número de registro 4, mas o arquivo tem 5 registros")},
        {trocar(caixa400, 3, 1, " "), u("Linha 3 do arquivo retorno: tipo de registro \" \" desconhecido")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const QString nome = pasta.Caminho("ruim.ret");
        gravar(nome, c.dados);
        TgbCobranca cobranca;
        TgbTitulo antigo;
        // A title from before the read must be gone after a refusal, just like those read ahead of
        // the bad line. With a bad trailer that means all the titles of the file.
        cobranca.Titulos.Add(antigo);
        cobranca.NomeArquivo = nome;
        EXPECT_EQ(mensagem([&] { cobranca.LerRetorno(); }), c.mensagem);
        EXPECT_EQ(cobranca.Titulos.Count(), 0);
        // The damaged lines come after the header, whose number is 42 in these fixtures. Zero
        // shows that header data is not kept from a refused file either.
        EXPECT_EQ(cobranca.NumeroArquivo, 0);
    }
}

// Goes from the outside in: a file that is not there, then too few lines, a width or bank that
// cannot be recognised, and finally the bank modules called directly with lines. One TgbCobranca
// serves all the steps, so later results also show that a read replaces the earlier one.
TEST(CnabBoleto, ReturnFileChecks)
{
    Pasta pasta;
    const QString nome = pasta.Caminho("r.ret");
    TgbCobranca c;
    c.NomeArquivo = nome;
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), u("O arquivo %1 não foi localizado").arg(nome));

    // 402 bytes are the 400 positions of the header and its CR LF, so copies of it can be joined
    // into files of whole lines.
    const QByteArray linha400 = ler(fixture("retorno341.ret")).left(402);
    gravar(nome, linha400 + linha400);
    EXPECT_FALSE(c.LerRetorno());  // two lines: nothing to read
    // A first line of 401 positions fits neither 240 nor 400. Two more lines bring the file to
    // three, past the "nothing to read" answer just above.
    gravar(nome, QByteArray(401, '0') + "\r\n" + linha400 + linha400);
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              nome + u(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    EXPECT_EQ(c.LayoutArquivo, laOutro);
    QByteArray outroBanco = linha400;
    // Index 76 is position 77, where the CNAB 400 header holds the three digits of the bank code.
    outroBanco.replace(76, 3, "999");
    gravar(nome, outroBanco + linha400 + linha400);
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), u("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));

    // The module's own checks, on lines handed to it.
    const auto itau = TgbBanco::Modulo("341", "%s");
    const auto caixa = TgbBanco::Modulo("104", "%s");
    EXPECT_EQ(mensagem([&] { itau->LerRetorno(c, QStringList()); }), u("O retorno está vazio. Não há dados para processar"));
    QString voiter = QString::fromLatin1(linha400.left(400));
    // The code of another bank must be refused by the Itaú module even though Voiter uses the same
    // layout; otherwise its titles would be taken for Itaú's.
    voiter.replace(76, 3, "653");
    EXPECT_EQ(mensagem([&] { itau->LerRetorno(c, {voiter}); }),
              u("Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A."));
    EXPECT_EQ(mensagem([&] { caixa->LerRetorno(c, {QString(239, ' ')}); }), u("Tamanho de registro inválido: 239"));
    const QStringList cx240 = QString::fromLatin1(ler(fixture("retorno104-240.ret"))).split("\r\n");
    QStringList semLote = cx240;
    semLote[1].replace(8, 3, "R01");
    EXPECT_EQ(mensagem([&] { caixa->LerRetorno(c, semLote); }), u("Este não é um lote de retorno de cobrança"));
    QStringList semHeader = cx240;
    // Position 8 holds the record type in CNAB 240. With a 1 there the first line no longer counts
    // as the file header.
    semHeader[0].replace(7, 1, "1");
    EXPECT_EQ(mensagem([&] { caixa->LerRetorno(c, semHeader); }),
              u("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));

    // A segment U without its T and a segment of another kind are passed over and named; a file
    // of Voiter is read by the same layout.
    QStringList outros = cx240.mid(0, 13);
    outros[3].replace(13, 1, "Y");
    caixa->LerRetorno(c, outros);
    EXPECT_EQ(c.Titulos.Count(), 4);
    // The title survives on its segment T, but the interest comes from segment U: 0.82 in the
    // intact file, 0 here.
    EXPECT_DOUBLE_EQ(c.Titulos.Items(0)->ValorMoraJuros, 0);
    EXPECT_EQ(c.RegistrosIgnorados.first(), "Linha 4: segmento Y do lote 0001");
    QStringList orfao = cx240.mid(0, 13);
    orfao[2].replace(13, 1, "Y");
    caixa->LerRetorno(c, orfao);
    EXPECT_EQ(c.RegistrosIgnorados.mid(0, 2),
              QStringList({"Linha 3: segmento Y do lote 0001", "Linha 4: segmento U sem o segmento T do título"}));
    // Three, not seven: the four titles of the previous read were replaced, not added to.
    EXPECT_EQ(c.Titulos.Count(), 3);
}

// Tests the field reader alone on made-up lines. Positions count from 1 and include both ends, and
// the number given to the constructor is the line named in the messages.
TEST(CnabBoleto, FieldReading)
{
    const QLatin1StringView linha("010170311269000000      31022400");
    const gbcob::LeituraCnab l(linha, 7);
    // Two-digit years turn at 70: 70 is read as 1970 and 69 as 2069. Zeros or blanks give a null
    // date, while digits that form no real day, such as 31 February, are refused.
    EXPECT_EQ(l.Data(1, 6), QDate(1970, 1, 1));
    EXPECT_EQ(l.Data(7, 12), QDate(2069, 12, 31));
    EXPECT_EQ(l.Data(13, 18), QDate());
    EXPECT_EQ(l.Data(19, 24), QDate());
    EXPECT_EQ(mensagem([&] { l.Data(25, 30); }),
              u("Linha 7 do arquivo retorno: '310224' (posições 25 a 30) não é uma data válida"));
    // Blanks mean "no date" in a date field but are an error in a whole number, unless the caller
    // asks for trimming and digits remain.
    EXPECT_EQ(mensagem([&] { l.Inteiro(19, 24); }),
              u("Linha 7 do arquivo retorno: '      ' (posições 19 a 24) não é um valor inteiro válido"));
    // Texts and trimmed numbers lose the blanks and control characters around them (not inside);
    // a field past the end of a short line keeps what the line has.
    const QLatin1StringView campos("\t AB C\r\x0b| 0042 |\xa0X\xa0|12");
    const gbcob::LeituraCnab c(campos, 3);
    EXPECT_EQ(c.Texto(1, 8), "AB C");
    // The third argument asks for trimming, so " 0042 " gives 42; without it the same field is
    // refused further down. Valor reads the digits as cents, hence 0.42.
    EXPECT_EQ(c.Inteiro(10, 15, true), 42);
    EXPECT_EQ(c.Valor(10, 15, true), 0.42);
    // The non-breaking space, 0xA0 in Latin-1, is not among the blanks removed, so it stays on
    // both sides.
    EXPECT_EQ(c.Texto(17, 19), QString::fromLatin1("\xa0X\xa0"));
    // The line ends at position 22, so asking for 21 to 30 yields the two characters that exist,
    // and a start beyond the end yields an empty text.
    EXPECT_EQ(c.Bruto(21, 30), QLatin1StringView("12"));
    EXPECT_EQ(c.Texto(22, 40), "2");
    EXPECT_EQ(c.Texto(30, 40), "");
    EXPECT_EQ(mensagem([&] { c.Inteiro(10, 15); }),
              u("Linha 3 do arquivo retorno: ' 0042 ' (posições 10 a 15) não é um valor inteiro válido"));
    EXPECT_EQ(mensagem([&] { c.Inteiro(30, 32); }),
              u("Linha 3 do arquivo retorno: '' (posições 30 a 32) não é um valor inteiro válido"));
    // Half a cent rounds up. As a double, 0.285 times 100 is slightly below 28.5, so rounding the
    // plain product would give 28 instead of 29.
    EXPECT_EQ(gbcob::Centavos(0.285, 13), "0000000000029");
    // In cents this is 1 followed by 13 zeros, 14 digits. One too many for the field raises an
    // error instead of losing the leading digit.
    EXPECT_EQ(mensagem([&] { gbcob::Centavos(1e11, 13); }), u("O valor 100000000000,00 não cabe nas 13 posições do arquivo"));
}

TEST(CnabBoleto, ReportLines)
{
    TgbCobranca c;
    c.NomeArquivo = "x.rem";
    c.NumeroArquivo = 3;
    c.DataArquivo = QDateTime(QDate(2024, 5, 2), QTime(14, 30, 15));
    c.LayoutArquivo = laCNAB240;
    c.TipoMovimento = tmRemessaTeste;
    // With no titles the report is only its nine header lines, which is why the title block below
    // is taken from index 9.
    EXPECT_EQ(c.Relatorio().size(), 9);
    EXPECT_EQ(c.Relatorio().at(4), "Data do arquivo  : 02/05/2024 14:30:15");
    EXPECT_EQ(c.Relatorio().at(6), "Tipo de movimento: Remessa - Teste");

    TgbTitulo t;
    titulo2(t, "341", toRemessaAlterarNumeroControle);
    t.DataMoraJuros = QDate(2024, 6, 16);
    t.ValorMoraJuros = 0.33;
    t.ValorOutrasDespesas = 4;
    t.DataCredito = QDate(2024, 6, 20);
    // The type chooses both label and mask: this beneficiary prints under CPF, the payer under
    // CNPJ. Ten digits are filled to eleven with a blank on the left, giving " 12.345.678-90".
    t.Cedente->TipoInscricao = tiPessoaFisica;
    t.Cedente->NumeroCPFCGC = "1234567890";
    t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;
    // The instructions take one element of the report, each followed by a break, not one element
    // per line.
    t.Instrucoes << "Linha 1" << "Linha 2";
    c.Titulos.Add(t);
    c.Titulos.Items(0)->Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;
    const QStringList r = c.Relatorio();
    // The credit of 460,83 is 500 plus 0.33 interest, less 25.50 discount, 10 abatement and 4
    // other expenses. The IOF of 1.23 is printed but takes no part in it.
    const QStringList esperado = {
        "",
        u("Tipo ocorrência  : Outra ocorrência não identificada"),
        u("Seu número       : NF000124-1"),
        u("Nosso número     : 12345610-3"),
        "Carteira         : 109",
        u("Número documento : 000124/1"),
        "Data documento   : 15/04/2024",
        "Data vencimento  : 15/06/2024",
        u("Data crédito     : 20/06/2024"),
        "Valor documento  : 500,00",
        "Valor abatimento : 10,00",
        u("Desconto até     : 05/06/2024"),
        "Vr. desconto/dia : 25,50",
        "Juros a partir de: 16/06/2024",
        "Valor juros/dia  : 0,33",
        "Valor IOF        : 1,23",
        u("Valor do crédito : 460,83"),
        "Protestar em     : 10/06/2024",
        "Baixar em        : 15/07/2024",
        "CEDENTE",
        u(" Nome / CPF      : Frigorífico Novra Ltda /  12.345.678-90"),
        u(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 57 / 12345-6"),
        "SACADO",
        u(" Nome / CNPJ     : Mercado Bom Preço Comércio de Alimentos / 98.765.432/0001-10"),
        u(" Endereço        : Av. Brasil 1500  - Jardim Paulistano - São Paulo -  - 01310-100"),
        u("<INSTRUÇÕES>     :"),
        "Linha 1\nLinha 2\n",
        "",
        QString(80, '-'),
    };
    EXPECT_EQ(r.mid(9), esperado);
}

// Titles of one account may share a beneficiary internally, but a caller must not notice. The test
// reads all titles first, then writes through some of them and checks that the others keep their
// values.
TEST(CnabBoleto, ReturnTitlesOfOneAccountShareTheirBeneficiaryUntilWritten)
{
    // Itaú's four details, the third from another account (a person's CPF, branch 0099, account
    // 54321-0) and the fourth back on the first: each title reads its own line's beneficiary.
    QList<QByteArray> linhas = ler(fixture("retorno341.ret")).split('\n');
    ASSERT_GE(linhas.size(), 6);
    // Overwrites positions 2 to 29 of the third title: 01 for a person, 14 digits of CPF, branch
    // 0099, two zeros, account 54321 and its digit 0. The 28 characters replace 28, so the line
    // keeps its width.
    linhas[3].replace(1, 28, "0100000123456789009900543210");
    QTemporaryDir dir;
    const QString nome = dir.filePath("outra-conta.ret");
    gravar(nome, linhas.join('\n'));
    TgbCobranca c;
    c.NomeArquivo = nome;
    ASSERT_TRUE(c.LerRetorno()) << mensagem([&] { c.LerRetorno(); }).toStdString();
    ASSERT_EQ(c.Titulos.Count(), 4);
    const struct {
        TTipoInscricao tipo;
        const char *cpf, *agencia, *conta, *digito;
    } esperados[] = {{tiPessoaJuridica, "12345678000190", "0057", "12345", "6"},
                     {tiPessoaJuridica, "12345678000190", "0057", "12345", "6"},
                     {tiPessoaFisica, "00000123456789", "0099", "54321", "0"},
                     {tiPessoaJuridica, "12345678000190", "0057", "12345", "6"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // as_const selects the read-only access to the beneficiary, so the check does not itself
        // ask for one that could be written.
        const TgbCedente &ced = *std::as_const(*c.Titulos.Items(i)).Cedente;
        EXPECT_EQ(ced.TipoInscricao, esperados[i].tipo);
        EXPECT_EQ(ced.NumeroCPFCGC, esperados[i].cpf);
        EXPECT_EQ(ced.ContaBancaria->CodigoAgencia, esperados[i].agencia);
        EXPECT_EQ(ced.ContaBancaria->NumeroConta, esperados[i].conta);
        EXPECT_EQ(ced.CodigoCedente, esperados[i].conta);
        EXPECT_EQ(ced.ContaBancaria->DigitoConta, esperados[i].digito);
        EXPECT_EQ(ced.ContaBancaria->Banco.Codigo(), "341");
        EXPECT_EQ(ced.Nome, "FRIGORIFICO NOVRA LTDA");
    }

    // A write through one title shows in that title alone, and a const view of another title's
    // beneficiary taken before keeps reading that title's values.
    const TgbCedente &segundo = *std::as_const(*c.Titulos.Items(1)).Cedente;
    c.Titulos.Items(0)->Cedente->ContaBancaria->NumeroConta = "99999";
    c.Titulos.Items(0)->Cedente->Nome = "Outro";
    EXPECT_EQ(c.Titulos.Items(0)->Cedente->ContaBancaria->NumeroConta, "99999");
    EXPECT_EQ(segundo.ContaBancaria->NumeroConta, "12345");
    EXPECT_EQ(segundo.Nome, "FRIGORIFICO NOVRA LTDA");
    // The fourth title returned to the first account after another one in between, so it is tested
    // against the second title as well.
    c.Titulos.Items(3)->Cedente->CodigoCedente = "77777";
    EXPECT_EQ(c.Titulos.Items(1)->Cedente->CodigoCedente, "12345");
    // A copy of a title is a title of its own.
    const int copia = c.Titulos.Add(*c.Titulos.Items(1));
    // Changes only the account digit of the copy. The source must keep its 6, and the copy must
    // still have the rest of the account, here 12345.
    c.Titulos.Items(copia)->Cedente->ContaBancaria->DigitoConta = "9";
    EXPECT_EQ(c.Titulos.Items(1)->Cedente->ContaBancaria->DigitoConta, "6");
    EXPECT_EQ(c.Titulos.Items(copia)->Cedente->ContaBancaria->NumeroConta, "12345");

    // Caixa's CNAB 240 titles all carry the file header's beneficiary.
    TgbCobranca caixa;
    caixa.NomeArquivo = fixture("retorno104-240.ret");
    ASSERT_TRUE(caixa.LerRetorno());
    ASSERT_GE(caixa.Titulos.Count(), 2);
    // Writes at both levels, the bank account inside the beneficiary and then the beneficiary
    // itself, since separating only the outer one would let the branch leak into the other titles.
    caixa.Titulos.Items(0)->Cedente->ContaBancaria->CodigoAgencia = "9";
    caixa.Titulos.Items(0)->Cedente->CodigoCedente = "x";
    for (int i = 1; i < caixa.Titulos.Count(); ++i) {
        const TgbTitulo &t = *caixa.Titulos.Items(i);
        EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, "01234") << i;
        EXPECT_EQ(t.Cedente->ContaBancaria->DigitoAgencia, "5") << i;
        EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, "000000123456") << i;
        EXPECT_EQ(t.Cedente->CodigoCedente, "0000000000123456") << i;
    }
}
