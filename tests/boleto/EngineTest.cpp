// The slip engine shared by every bank: field formatting, the due-date factor and its restart,
// the check-digit routines, barcode refusals, the typeable line, the Interleaved 2 of 5 bars, the
// module lookup and the title model.
#include "BoletoTestSupport.h"
#include "BoletoEsperado.h"
#include "Classes/GBBoleto/gbCobranca.h"
#include "db/DatabaseError.h"
#include "module/Rotinas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

using boletoteste::mensagem;
using boletoteste::u;

// Itaú: branch 0057, account 12345, portfolio 109, nosso número 12345602 (check digit 0).
void titulo341(TgbTitulo &t)
{
    t.Cedente->ContaBancaria->Banco.SetCodigo("341");
    t.Cedente->ContaBancaria->CodigoAgencia = "57";
    t.Cedente->ContaBancaria->NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345602";
    t.DataVencimento = QDate(2024, 5, 10);
}
const char *const kLivre341 = "1091234560200057123457000";

}  // namespace

TEST(EngineBoleto, FormatarAndTextHelpers)
{
    struct {
        QString obtido, esperado;
    } casos[] = {
        {Formatar(u("ação"), 6, true, '*'), "ACAO  "},  // the fill * becomes a blank
        {Formatar("12", 5, false, '0'), "00012"},
        {Formatar("123456", 4, false, '0'), "3456"},
        {Formatar("ABCDEF", 3, true, ' '), "ABC"},
        {Formatar("", 4), "0000"},
        {Formatar(u("  São Paulo?Ñ×Ø "), 14, true, ' '), "SAO PAULO N   "},
        {Formatar("ab", 4, false, 'x'), "XXAB"},
        {RemoverZerosEsquerda("000120"), "120"},
        {RemoverZerosEsquerda("00-5"), "-5"},
        {RemoverZerosEsquerda("0000"), ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido, c.esperado);

    TgbBanco banco;
    for (const char *vazio : {"", "0", "000"}) {
        banco.SetCodigo("237");
        banco.SetCodigo(vazio);
        EXPECT_EQ(banco.Codigo(), "") << vazio;
        EXPECT_EQ(banco.Digito(), "");
    }
    banco.SetCodigo("41");
    EXPECT_EQ(banco.Codigo(), "041");
    banco.SetCodigo("1234");
    EXPECT_EQ(banco.Codigo(), "234");
    // Bank check digits: modulo 11 of the code, weights 2 to 9.
    for (const auto &[codigo, digito] : {std::pair{"001", "9"}, {"237", "2"}, {"341", "7"}, {"104", "0"}}) {
        banco.SetCodigo(codigo);
        EXPECT_EQ(banco.Digito(), digito) << codigo;
    }
    banco.SetCodigo("212");
    EXPECT_EQ(banco.Nome(), " Banco Original S/A");

    TgbTitulo t;
    EXPECT_EQ(t.ModuloHsbc("1,5", "2", "0,25"), "3,75");
    EXPECT_EQ(mensagem([&] { t.ModuloHsbc("1", "x", "2"); }), u("'x' não é um valor numérico válido"));
}

TEST(EngineBoleto, DueDateFactorRestartsAt1000)
{
    struct {
        QDate data;
        const char *fator;
    } casos[] = {
        {QDate(1997, 10, 7), "0000"},  // the base itself
        {QDate(2000, 7, 3), "1000"},   // day 1000
        {QDate(2024, 5, 10), "9712"},
        {QDate(2025, 2, 21), "9999"},  // day 9999, the last of the first cycle
        {QDate(2025, 2, 22), "1000"},  // day 10000 starts again at 1000
        {QDate(2025, 2, 23), "1001"},
        {QDate(2049, 10, 13), "9999"},  // day 18999, end of the second cycle
        {QDate(2049, 10, 14), "1000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalcularFatorVencimento(c.data), c.fator) << c.data.toString(Qt::ISODate).toStdString();

    // The restart reaches the barcode; the reader's check still accepts it.
    for (const auto &[data, fator] : {std::pair{QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"}}) {
        TgbTitulo t;
        titulo341(t);
        t.DataVencimento = data;
        t.ValorDocumento = 1234.56;
        const TgbCobCodBar cb = t.CodigoBarra();
        EXPECT_EQ(cb.Codigo, esperado::codigoBarras("341", fator, 123456, kLivre341));
        EXPECT_EQ(cb.Codigo.mid(5, 4), fator);
        EXPECT_TRUE(ValidaCodigoBarras(cb.Codigo));
        EXPECT_TRUE(ValidaLinhaDigitavel(SomenteNumeros(cb.LinhaDigitavel())));
    }
}

TEST(EngineBoleto, RefusesTitlesThatCannotGiveABarcode)
{
    TgbTitulo t;
    titulo341(t);
    t.DataVencimento = QDate();
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }),
              u("Título sem data de vencimento: o código de barras não pode ser gerado."));
    t.DataVencimento = QDate(1997, 10, 6);
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }),
              u("A data de vencimento 06/10/1997 é anterior a 07/10/1997, a base do fator de vencimento: o código de "
                "barras não pode ser gerado."));

    t.DataVencimento = QDate(2024, 5, 10);
    t.ValorDocumento = 100000000.00;
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }),
              u("O valor do documento (100000000,00) não cabe nas dez posições de valor do código de barras: o código "
                "de barras não pode ser gerado."));
    t.ValorDocumento = -0.01;
    EXPECT_NE(mensagem([&] { t.CodigoBarra(); }).indexOf(u("não cabe nas dez posições")), -1);
    // The largest value that fits and zero both give a 44-digit code.
    for (const auto &[valor, campo] : {std::pair{99999999.99, "9999999999"}, {0.0, "0000000000"}}) {
        t.ValorDocumento = valor;
        const QString codigo = t.CodigoBarra().Codigo;
        EXPECT_EQ(codigo.size(), 44);
        EXPECT_EQ(codigo.mid(9, 10), campo);
    }
    t.ValorDocumento = 1234.56;
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), "0000123456");

    // HSBC with correspondent 637 writes the account digit as it stands: three of them do not fit.
    TgbTitulo hsbc;
    hsbc.Cedente->ContaBancaria->Banco.SetCodigo("399");
    hsbc.Cedente->ContaBancaria->BancoCorrespondente = "637";
    hsbc.Cedente->ContaBancaria->NumeroConta = "12345";
    hsbc.Cedente->ContaBancaria->DigitoConta = "678";
    hsbc.NossoNumero = "1";
    hsbc.DataVencimento = QDate(2024, 5, 10);
    EXPECT_EQ(mensagem([&] { hsbc.CodigoBarra(); }),
              u("O campo livre do código de barras do banco 399 tem 26 posições em vez de 25: confira agência, conta, "
                "carteira e nosso número do título."));

    // A non-digit in a field a check digit reads raises the conversion error.
    t.NossoNumero = "1234A602";
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }), u("'A' não é um valor inteiro válido"));
}

TEST(EngineBoleto, GeneralCheckDigitNeverZero)
{
    // Worked out: the 43-digit body 341 9 9712 <value> <free field> leaves remainder 0 for 1,00
    // and 1 for 1,04; both give the check digit 1.
    for (const auto &[valor, codigo] :
         {std::pair{1.00, "34191971200000001001091234560200057123457000"},
          {1.04, "34191971200000001041091234560200057123457000"}}) {
        TgbTitulo t;
        titulo341(t);
        t.ValorDocumento = valor;
        const TgbCobCodBar cb = t.CodigoBarra();
        EXPECT_EQ(cb.Codigo, codigo);
        EXPECT_TRUE(ValidaCodigoBarras(cb.Codigo));
    }
}

TEST(EngineBoleto, CheckDigitRoutines)
{
    struct {
        QString obtido, esperado;
    } casos[] = {
        {CalcularModulo10("00571234510912345602"), "0"},  // digit sums 70
        {CalcularModulo10("2"), "6"},
        {CalcularModulo10("9"), "1"},                       // 18 counts 1 + 8
        {CalcularModulo11("5", 9, true), "10"},             // remainder 10 has two characters
        {CalcularModulo11("5", 9, false), "1"},
        {CalcularModulo11("6", 9, false), "0"},             // 12: remainder 1
        {CalcularModulo11("", 9, false), "0"},
        {CalcularModulo11("1000000", 7, true), "2"},        // weights 2..7 restart at 2 on the seventh digit
        {CalcularModulo11Safra("0", 9, false), "1"},        // remainder 0
        {CalcularModulo11Safra("6", 9, false), "0"},        // remainder 1
        {CalcularModulo11Safra("1", 9, false), "9"},
        {CalcularModulo11Safra("5", 9, true), "10"},
        {CalcularModulo10Pesos("9"), "0"},                  // the first position weighs 0
        {CalcularModulo10Pesos("91"), "1"},
        {CalcularModulo10Pesos("000000000000000000007"), "1"},  // 7 x 3 = 21
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
    EXPECT_EQ(mensagem([] { CalcularModulo10("1x"); }), u("'x' não é um valor inteiro válido"));
    EXPECT_EQ(mensagem([] { CalcularModulo10Pesos("1y"); }), u("'y' não é um valor inteiro válido"));
    EXPECT_NE(mensagem([] { CalcularModulo10Pesos("0000000000000000000000"); }), "(nada levantado)");
}

TEST(EngineBoleto, TypeableLineLayout)
{
    TgbTitulo t;
    titulo341(t);
    const TgbCobCodBar cb = t.CodigoBarra();
    // Worked by hand from 34195971200000000001091234560200057123457000.
    EXPECT_EQ(cb.Codigo, "34195971200000000001091234560200057123457000");
    const QString linha = cb.LinhaDigitavel();
    EXPECT_EQ(linha, "34191.09123 34560.200056 71234.570001 5 97120000000000");
    ASSERT_EQ(linha.size(), 54);
    for (int p : {6, 18, 31})
        EXPECT_EQ(linha.at(p - 1), QLatin1Char('.')) << p;
    for (int p : {12, 25, 38, 40})
        EXPECT_EQ(linha.at(p - 1), QLatin1Char(' ')) << p;
    EXPECT_EQ(esperado::linhaDigitavel(cb.Codigo), linha);
}

TEST(EngineBoleto, Interleaved2of5Bars)
{
    TgbCobCodBar par;
    par.Codigo = "12";  // 1 = 10001 as bars, 2 = 01001 as spaces, taken element by element
    EXPECT_EQ(par.PadraoBarras(), "0000" "1001000011" "100");
    par.Codigo = "3";  // an odd count gets a leading 0: 0 = 00110 bars, 3 = 11000 spaces
    EXPECT_EQ(par.PadraoBarras(), "0000" "0101101000" "100");
    par.Codigo = "12a";
    EXPECT_EQ(par.PadraoBarras(), "Erro");
    const QImage erro = par.Imagem();
    EXPECT_EQ(erro.height(), 50);

    TgbTitulo t;
    titulo341(t);
    const TgbCobCodBar cb = t.CodigoBarra();
    const QString padrao = cb.PadraoBarras();
    EXPECT_EQ(padrao.size(), 227);
    EXPECT_EQ(padrao.count('0'), 138);
    EXPECT_EQ(padrao.count('1'), 89);
    const QImage imagem = cb.Imagem();
    ASSERT_EQ(imagem.size(), QSize(405, 50));
    // Four narrow elements first: black, white, black, white; then the bars of the first pair.
    const auto preto = [&](int x, int y) { return qGray(imagem.pixel(x, y)) < 128; };
    for (int y : {0, 25, 49}) {
        EXPECT_TRUE(preto(0, y));
        EXPECT_FALSE(preto(1, y));
        EXPECT_TRUE(preto(2, y));
        EXPECT_FALSE(preto(3, y));
    }
    // Walk the whole pattern against the picture's top row.
    int x = 0;
    for (int k = 0; k < padrao.size(); ++k) {
        const int largura = padrao.at(k) == QLatin1Char('1') ? 3 : 1;
        for (int i = 0; i < largura; ++i, ++x)
            ASSERT_EQ(preto(x, 10), k % 2 == 0) << "element " << k;
    }
    EXPECT_EQ(x, 405);
    // Digits 3 and 4 of the code (first pair "34"): bars of 3 = 11000, spaces of 4 = 00101.
    EXPECT_EQ(padrao.mid(4, 10), "1010010001");
}

TEST(EngineBoleto, ModuleLookupMessages)
{
    TgbTitulo t;
    titulo341(t);
    t.Cedente->ContaBancaria->Banco.SetCodigo("998");
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }), u("Os boletos para o banco 998 não estão disponíveis"));
    EXPECT_EQ(mensagem([&] { t.CalcularDigitoNossoNumero(); }), u("Os boletos para o banco 998 não estão disponíveis"));
    EXPECT_EQ(mensagem([&] { t.Cedente->ContaBancaria->Banco.Nome(); }), u("O banco 998 não está disponível"));
    // Bank 229 has no module of its own; the message names Bradesco.
    t.Cedente->ContaBancaria->Banco.SetCodigo("229");
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }), u("Os boletos para o banco 237 não estão disponíveis"));
    // A title whose bank has no module keeps the page's own texts.
    QString a = "a", n = "n", c = "c", e = "e", uso = "u";
    t.FormatarBoleto(a, n, c, e, uso);
    EXPECT_EQ(QString(a + n + c + e + uso), "anceu");

    // Remittance files: "R" banks refuse with their name, "F" banks write nothing.
    TgbCobranca cobranca;
    QStringList linhas;
    auto banco = TgbBanco::Modulo("1", "%s");
    EXPECT_EQ(mensagem([&] { banco->GerarRemessa(cobranca, linhas); }),
              u("Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"));
    EXPECT_EQ(mensagem([&] { banco->LerRetorno(cobranca, linhas); }),
              u("Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"));
    banco = TgbBanco::Modulo("237", "%s");
    EXPECT_FALSE(banco->GerarRemessa(cobranca, linhas));
    EXPECT_FALSE(banco->LerRetorno(cobranca, linhas));
    EXPECT_TRUE(linhas.isEmpty());
}

TEST(EngineBoleto, AsbaceKeyOnlyForBanestes)
{
    TgbTitulo t;
    t.Cedente->ContaBancaria->Banco.SetCodigo("021");
    t.Cedente->ContaBancaria->NumeroConta = "1234567890";
    t.Cedente->ContaBancaria->DigitoConta = "1";
    t.NossoNumero = "1234504";
    t.DataVencimento = QDate(2024, 5, 10);
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, "0123450412345678901402124");
    titulo341(t);
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, "");
}

TEST(EngineBoleto, BradescoCorrespondent422UsesTheYearOfIssue)
{
    // Issued in 2024 and printed today (later): the free field still carries 24, so a reprint
    // after New Year gives the same barcode; a title issued in 2025 carries 25.
    TgbTitulo t;
    t.Cedente->ContaBancaria->Banco.SetCodigo("237");
    t.Cedente->ContaBancaria->BancoCorrespondente = "422";
    t.Cedente->ContaBancaria->CodigoAgencia = "1234";
    t.Cedente->ContaBancaria->NumeroConta = "12345";
    t.Carteira = "9";
    t.NossoNumero = "123404";
    t.DataVencimento = QDate(2025, 1, 10);
    t.DataDocumento = QDate(2024, 12, 20);
    const QString primeira = t.CodigoBarra().Codigo;
    EXPECT_EQ(primeira.mid(19), "1234092400123404800123450");
    EXPECT_EQ(t.CodigoBarra().Codigo, primeira);
    EXPECT_EQ(t.DigitoNossoNumero(), "P");  // R11(7) of 09 24 00123404 8: sum 177, r 1
    t.DataDocumento = QDate(2025, 1, 2);
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(25, 2), "25");
}

TEST(EngineBoleto, AssignAndTitleList)
{
    TgbTitulo origem;
    titulo341(origem);
    origem.Sacado->Nome = "Cliente";
    origem.Sacado->Endereco->Cidade = "Chapeco";
    origem.Instrucoes = QStringList{"linha 1", "linha 2"};
    origem.ValorDocumento = 10.5;
    origem.DataJuliana = "1111";
    origem.ChaveASBACE = "x";
    origem.Cedente->IdentificacaoEmpresa = "origem";
    origem.Cedente->CodigoEmpresaBanco = "origem";
    origem.Cedente->ContaBancaria->CIP = "origem";
    origem.Cedente->ContaBancaria->BancoCorrespondente = "422";
    origem.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;

    TgbTitulo destino;
    destino.DataJuliana = "2222";
    destino.Cedente->ContaBancaria->CIP = "destino";
    destino.Assign(origem);
    EXPECT_EQ(destino.NossoNumero, "12345602");
    EXPECT_EQ(destino.Cedente->ContaBancaria->Banco.Codigo(), "341");
    EXPECT_EQ(destino.Sacado->Endereco->Cidade, "Chapeco");
    EXPECT_EQ(destino.Instrucoes, origem.Instrucoes);
    EXPECT_EQ(destino.ValorDocumento, 10.5);
    EXPECT_EQ(destino.DataJuliana, "2222");
    EXPECT_EQ(destino.ChaveASBACE, "");
    EXPECT_EQ(destino.Cedente->IdentificacaoEmpresa, "");
    EXPECT_EQ(destino.Cedente->CodigoEmpresaBanco, "");
    EXPECT_EQ(destino.Cedente->ContaBancaria->CIP, "destino");
    EXPECT_EQ(destino.Cedente->ContaBancaria->BancoCorrespondente, "");
    EXPECT_EQ(destino.Cedente->ContaBancaria->ImprimirDigitoBoleto, 0);

    TgbTitulo padrao;
    EXPECT_EQ(padrao.LocalPagamento, u("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(padrao.EspecieDocumento, edRecibo);
    EXPECT_EQ(padrao.CobrancaRegistrada, 1);
    EXPECT_EQ(padrao.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(padrao.EmissaoBoleto, ebClienteEmite);

    TgbCobranca cobranca;
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
    TgbTituloList &lista = cobranca.Titulos;
    EXPECT_EQ(lista.Add(origem), 0);
    EXPECT_EQ(lista.Add(origem), 1);
    origem.NossoNumero = "999";
    EXPECT_NE(lista.Items(0), lista.Items(1));
    EXPECT_EQ(lista.Items(0)->NossoNumero, "12345602");
    EXPECT_EQ(lista.Items(1)->NossoNumero, "12345602");
    EXPECT_EQ(lista.IndexOf(&origem), -1);
    auto *proprio = new TgbTitulo;
    lista.Insert(1, proprio);
    EXPECT_EQ(lista.IndexOf(proprio), 1);
    EXPECT_EQ(lista.FindInstanceOf(&TgbTitulo::staticMetaObject, true, 2), 2);
    EXPECT_EQ(lista.FindInstanceOf(&TComponent::staticMetaObject, true, 0), -1);
    EXPECT_EQ(lista.FindInstanceOf(&TComponent::staticMetaObject, false, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf(&TgbTitulo::staticMetaObject, true, 3), -1);
    EXPECT_EQ(lista.Remove(proprio), 1);
    EXPECT_EQ(lista.Count(), 2);
    {
        // A title handed over with an owner belongs to the list alone from then on.
        TComponent dono;
        auto *comDono = new TgbTitulo(&dono);
        lista.SetItem(1, comDono);
        EXPECT_EQ(comDono->parent(), nullptr);
    }
    EXPECT_EQ(lista.Items(1)->NossoNumero, "");
    EXPECT_EQ(mensagem([&] { lista.Items(2); }), "List index out of bounds (2)");
}

TEST(EngineBoleto, PartsMadeOnFirstUseReadAndCopyAsWholeParts)
{
    // Read before any write: the defaults of a fresh party, and a const read makes nothing.
    const TgbTitulo vazio;
    EXPECT_EQ(vazio.Sacado->Nome, "");
    EXPECT_EQ(vazio.Sacado->TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(vazio.SacadoAvalista->Endereco->Cidade, "");
    EXPECT_EQ(vazio.Cedente->ContaBancaria->Banco.Codigo(), "");
    EXPECT_EQ(vazio.Cedente->ContaBancaria->ImprimirDigitoBoleto, 0);
    EXPECT_FALSE(vazio.Cedente->Cedente7posicoes);
    EXPECT_FALSE(vazio.Sacado.Criada() || vazio.Cedente.Criada() || vazio.SacadoAvalista.Criada());

    // A write through one title shows in it alone, and the const empty part stays empty.
    TgbTitulo a;
    a.Sacado->Endereco->Cidade = "Chapeco";
    a.Cedente->ContaBancaria->CIP = "a";
    a.SacadoAvalista->Nome = "Avalista";
    EXPECT_EQ(a.Sacado->Endereco->Cidade, "Chapeco");
    EXPECT_EQ(vazio.Sacado->Endereco->Cidade, "");
    EXPECT_EQ(TgbTitulo().Sacado->Endereco->Cidade, "");

    // Copies of a party (and of its address and account) are parts of their own.
    TgbPessoa copia = *a.Sacado;
    copia.Endereco->Cidade = "Xanxere";
    EXPECT_EQ(a.Sacado->Endereco->Cidade, "Chapeco");
    TgbTitulo b;
    b.Sacado = a.Sacado;
    b.Sacado->Endereco->Cidade = "Concordia";
    EXPECT_EQ(a.Sacado->Endereco->Cidade, "Chapeco");
    b.Sacado = vazio.Sacado;  // a part never made copies as an empty one
    EXPECT_EQ(b.Sacado->Endereco->Cidade, "");

    // Assign from a title whose parts were never made empties the target's, keeping what is the
    // target's own (the account's CIP), as it does from a title of empty parts.
    for (const bool feitas : {false, true}) {
        TgbTitulo origem, destino;
        if (feitas) {
            origem.Sacado->Nome = "";
            origem.Cedente->ContaBancaria->CodigoAgencia = "";
        }
        destino.Assign(a);
        destino.Cedente->ContaBancaria->CodigoAgencia = "57";
        ASSERT_EQ(destino.SacadoAvalista->Nome, "Avalista");
        destino.Assign(origem);
        EXPECT_EQ(destino.Sacado->Endereco->Cidade, "") << feitas;
        EXPECT_EQ(destino.SacadoAvalista->Nome, "") << feitas;
        EXPECT_EQ(destino.Cedente->ContaBancaria->CodigoAgencia, "") << feitas;
        EXPECT_EQ(destino.Cedente->ContaBancaria->CIP, "") << feitas;  // Assign(a) left it the target's own
        destino.Cedente->ContaBancaria->CIP = "destino";
        destino.Assign(origem);
        EXPECT_EQ(destino.Cedente->ContaBancaria->CIP, "destino") << feitas;
    }
}

TEST(EngineBoleto, BlockReserveSlotsAreOwnAndBlocksGoBackWithTheirLastSlot)
{
    // Small tomados from blocks of 4, 8, 16, 32...; huge-page blocks; a slot larger than one.
    const struct {
        std::size_t tamanho, primeiro, quantos;
    } casos[] = {{40, 4, 28}, {300 * 1024, 1, 20}, {3 * 1024 * 1024, 1, 3}};
    for (const auto &exemplo : casos) {
        SCOPED_TRACE(exemplo.tamanho);
        gbcob::ReservaBlocos reserva(exemplo.tamanho, exemplo.primeiro);
        std::vector<unsigned char *> tomados;
        for (std::size_t i = 0; i < exemplo.quantos; ++i) {
            auto *s = static_cast<unsigned char *>(reserva.Obter());
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s) % alignof(std::max_align_t), 0u);
            std::memset(s, int(i + 1), exemplo.tamanho);
            tomados.push_back(s);
        }
        // No slot overlaps another: each still holds its own bytes, first and last.
        for (std::size_t i = 0; i < tomados.size(); ++i) {
            EXPECT_EQ(tomados[i][0], (unsigned char)(i + 1));
            EXPECT_EQ(tomados[i][exemplo.tamanho - 1], (unsigned char)(i + 1));
        }
        const std::size_t cheios = reserva.Blocos();
        EXPECT_GT(cheios, 1u);
        // Given back out of order; only the block new tomados come from stays.
        for (std::size_t i = 0; i < tomados.size(); i += 2)
            gbcob::ReservaBlocos::Devolver(tomados[i]);
        for (std::size_t i = 1; i < tomados.size(); i += 2)
            gbcob::ReservaBlocos::Devolver(tomados[i]);
        EXPECT_EQ(reserva.Blocos(), 1u);
        // A slot given back is taken again before a new block is made.
        void *de_novo = reserva.Obter();
        EXPECT_EQ(reserva.Blocos(), 1u);
        gbcob::ReservaBlocos::Devolver(de_novo);
    }

    // Two threads taking and giving back tomados of one reserve at once keep to their own tomados.
    gbcob::ReservaBlocos reserva(24, 8);
    const auto trabalho = [&reserva](unsigned char marca, bool &certo) {
        std::vector<unsigned char *> meus;
        for (int volta = 0; volta < 2000; ++volta) {
            auto *s = static_cast<unsigned char *>(reserva.Obter());
            std::memset(s, marca, 24);
            meus.push_back(s);
            if (volta % 3 == 2) {
                certo = certo && meus.front()[0] == marca && meus.front()[23] == marca;
                gbcob::ReservaBlocos::Devolver(meus.front());
                meus.erase(meus.begin());
            }
        }
        for (unsigned char *s : meus) {
            certo = certo && s[0] == marca && s[23] == marca;
            gbcob::ReservaBlocos::Devolver(s);
        }
    };
    bool certoA = true, certoB = true;
    std::thread outra(trabalho, 0xA5, std::ref(certoB));
    trabalho(0x5A, certoA);
    outra.join();
    EXPECT_TRUE(certoA);
    EXPECT_TRUE(certoB);
    EXPECT_EQ(reserva.Blocos(), 1u);
}

TEST(EngineBoleto, TitlesFreedByTheirOwnerOrListGiveTheirBlocksBack)
{
    gbcob::ReservaBlocos &titulos = gbcob::ReservaBlocos::DoTamanho<sizeof(TgbTitulo)>();
    const std::size_t antes = titulos.Blocos();
    {
        // Titles until three new blocks hold them, every other one handed to the list.
        TComponent dono;
        TgbCobranca cobranca;
        int feitos = 0;
        while (titulos.Blocos() < antes + 3 && feitos < 100000) {
            auto *t = new TgbTitulo(&dono);
            t->NossoNumero = QString::number(feitos);
            t->Sacado->Nome = QStringLiteral("Pagador %1").arg(feitos);
            if (feitos++ % 2)
                cobranca.Titulos.Insert(cobranca.Titulos.Count(), t);  // the list's from now on
        }
        ASSERT_EQ(titulos.Blocos(), antes + 3);
        EXPECT_EQ(dono.children().size(), (feitos + 1) / 2);
        EXPECT_EQ(cobranca.Titulos.Count(), feitos / 2);
        for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
            EXPECT_EQ(cobranca.Titulos.Items(i)->NossoNumero, QString::number(2 * i + 1));
            EXPECT_EQ(cobranca.Titulos.Items(i)->Sacado->Nome, QStringLiteral("Pagador %1").arg(2 * i + 1));
        }
        EXPECT_EQ(cobranca.Titulos.Remove(cobranca.Titulos.Items(0)), 0);
    }
    // The owner freed its half and the list its own: at most the block new titles come from stays.
    EXPECT_LE(titulos.Blocos(), antes + 1);
}
