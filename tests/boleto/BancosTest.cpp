// Every bank module on a table of fixture titles: the nosso-número check digit at the edges of the
// bank's rule, the free field laid out by the bank's published positions, and the whole barcode and
// typeable line built from them by the interbank layout (BoletoEsperado.h). Each row's comment
// shows the check-digit sum it was worked out from. Due dates fall before and after the restart
// of the due-date factor on 2025-02-22.
#include "BoletoEsperado.h"
#include "BoletoTestSupport.h"
#include "Classes/GBBoleto/gbCobranca.h"
#include "module/Rotinas.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

const QDate D1(2024, 5, 10);  // 9712 days after 1997-10-07: factor 9712
const QDate D2(2025, 3, 15);  // 10021 days: after 9999 the factor restarts at 1000, so 1021

QString fator(const QDate &d) { return d == D1 ? "9712" : "1021"; }

struct Linha {
    const char *variante;
    const char *nossoNumero;
    QDate vencimento;
    qint64 centavos;
    const char *digito;
    const char *campoLivre;
};

// Accounts of the fixture titles, one per bank and variant.
void preparaConta(TgbTitulo &t, const QString &variante)
{
    static const std::map<QString, std::function<void(TgbTitulo &)>> contas = {
        {"001", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("001");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->DigitoAgencia = "5";
             t.Cedente->CodigoCedente = "12345678";
             t.Cedente->DigitoCodigoCedente = "9";
             t.Carteira = "18";
             t.Cedente->CodigoConvenio = "123456";
         }},
        {"001c7", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("001");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->DigitoAgencia = "5";
             t.Cedente->CodigoCedente = "12345678";
             t.Cedente->DigitoCodigoCedente = "9";
             t.Carteira = "18";
             t.Cedente->CodigoConvenio = "1234567";
         }},
        {"004", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("004");
             t.Cedente->ContaBancaria->CodigoAgencia = "16";
             t.Cedente->ContaBancaria->DigitoAgencia = "1";
             t.Cedente->ContaBancaria->NumeroConta = "1234";
             t.Cedente->ContaBancaria->DigitoConta = "5";
             t.Cedente->CodigoCedente = "7654321";
             t.Cedente->DigitoCodigoCedente = "0";
             t.Carteira = "21";
         }},
        {"021", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("021");
             t.Cedente->ContaBancaria->CodigoAgencia = "123";
             t.Cedente->ContaBancaria->NumeroConta = "1234567890";
             t.Cedente->ContaBancaria->DigitoConta = "1";
             t.Cedente->CodigoCedente = "12345678901";
             t.Cedente->DigitoCodigoCedente = "2";
             t.Carteira = "11";
         }},
        {"033", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("033");
             t.Cedente->ContaBancaria->CodigoAgencia = "3456";
             t.Cedente->CodigoCedente = "1234567";
             t.Carteira = "101";
         }},
        {"104", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("104");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->CodigoCedente = "123456";
             t.Cedente->DigitoCodigoCedente = "7";
             t.Carteira = "RG";
         }},
        {"104c7", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("104");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->CodigoCedente = "1234567";
             t.Cedente->DigitoCodigoCedente = "";
             t.Carteira = "RG";
             t.Cedente->Cedente7posicoes = true;
         }},
        {"212", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("212");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->DigitoAgencia = "2";
             t.Cedente->CodigoCedente = "1234567";
             t.Cedente->DigitoCodigoCedente = "3";
             t.Carteira = "110";
             t.Cedente->CodigoConvenio = "1234567";
         }},
        {"237", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("237");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->DigitoAgencia = "5";
             t.Cedente->ContaBancaria->NumeroConta = "12345";
             t.Cedente->ContaBancaria->DigitoConta = "6";
             t.Cedente->CodigoCedente = "7654321";
             t.Cedente->DigitoCodigoCedente = "0";
             t.Carteira = "9";
             t.Cedente->ContaBancaria->BancoCorrespondente = "";
             t.DataDocumento = QDate(2024, 12, 20);
         }},
        {"237c422", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("237");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->DigitoAgencia = "5";
             t.Cedente->ContaBancaria->NumeroConta = "12345";
             t.Cedente->ContaBancaria->DigitoConta = "6";
             t.Cedente->CodigoCedente = "7654321";
             t.Cedente->DigitoCodigoCedente = "0";
             t.Carteira = "9";
             t.Cedente->ContaBancaria->BancoCorrespondente = "422";
             t.DataDocumento = QDate(2024, 12, 20);
         }},
        {"237c320", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("237");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->DigitoAgencia = "5";
             t.Cedente->ContaBancaria->NumeroConta = "12345";
             t.Cedente->ContaBancaria->DigitoConta = "6";
             t.Cedente->CodigoCedente = "7654321";
             t.Cedente->DigitoCodigoCedente = "0";
             t.Carteira = "9";
             t.Cedente->ContaBancaria->BancoCorrespondente = "320";
             t.Cedente->ContaBancaria->CodigoAgenciaCorrespondente = "47";
             t.DataDocumento = QDate(2024, 12, 20);
         }},
        {"237c229", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("237");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->DigitoAgencia = "5";
             t.Cedente->ContaBancaria->NumeroConta = "12345";
             t.Cedente->ContaBancaria->DigitoConta = "6";
             t.Cedente->CodigoCedente = "7654321";
             t.Cedente->DigitoCodigoCedente = "0";
             t.Carteira = "9";
             t.Cedente->ContaBancaria->BancoCorrespondente = "229";
             t.DataDocumento = QDate(2024, 12, 20);
         }},
        {"275", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("275");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->NumeroConta = "1234567";
             t.Cedente->ContaBancaria->DigitoConta = "8";
             t.Carteira = "2";
         }},
        {"329", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("329");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->NumeroConta = "998877";
             t.Cedente->CodigoCedente = "1234";
             t.Cedente->DigitoCodigoCedente = "5";
             t.Carteira = "9";
         }},
        {"341", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("341");
             t.Cedente->ContaBancaria->CodigoAgencia = "57";
             t.Cedente->ContaBancaria->NumeroConta = "12345";
             t.Cedente->ContaBancaria->DigitoConta = "7";
             t.Cedente->CodigoCedente = "12345";
             t.Cedente->DigitoCodigoCedente = "7";
             t.Carteira = "109";
         }},
        {"347", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("347");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->CodigoCedente = "1234567";
             t.Carteira = "1";
         }},
        {"356", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("356");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->NumeroConta = "1234567";
             t.Carteira = "20";
         }},
        {"399", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("399");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->NumeroConta = "654321";
             t.Cedente->ContaBancaria->DigitoConta = "7";
             t.CobrancaRegistrada = 1;
         }},
        {"399c637", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("399");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->NumeroConta = "654321";
             t.Cedente->ContaBancaria->DigitoConta = "7";
             t.Cedente->ContaBancaria->BancoCorrespondente = "637";
             t.CobrancaRegistrada = 1;
         }},
        {"399sr", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("399");
             t.Cedente->CodigoCedente = "1234567";
             t.CobrancaRegistrada = 0;
             t.DataJuliana = "3545";
         }},
        {"409", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("409");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->DigitoAgencia = "5";
             t.Cedente->CodigoCedente = "123456";
             t.Cedente->DigitoCodigoCedente = "7";
             t.Carteira = "SR";
         }},
        {"422", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("422");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->NumeroConta = "12345678";
             t.Cedente->CodigoCedente = "12345678";
             t.Cedente->DigitoCodigoCedente = "9";
             t.Carteira = "2";
         }},
        {"453", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("453");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->ContaBancaria->NumeroConta = "1234567";
             t.Cedente->ContaBancaria->DigitoConta = "8";
             t.Cedente->ContaBancaria->TipoContrato = "12";
             t.Cedente->ContaBancaria->NumeroContrato = "1234567";
             t.Cedente->ContaBancaria->DigitoContrato = "8";
             t.Carteira = "CV";
         }},
        {"479", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("479");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Cedente->CodigoCedente = "123456789";
             t.Carteira = "CEN";
         }},
        {"653", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("653");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->CodigoCedente = "123456789";
             t.Cedente->DigitoCodigoCedente = "1";
             t.Cedente->CodigoEmpresaBanco = "12345678";
             t.Carteira = "110";
         }},
        {"745", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("745");
             t.Cedente->ContaBancaria->CodigoAgencia = "1234";
             t.Carteira = "112";
             t.Cedente->CodigoConvenio = " 123456789 ";
         }},
        {"748", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("748");
             t.Cedente->ContaBancaria->CodigoAgencia = "710";
             t.Cedente->ContaBancaria->PostoAgencia = "22";
             t.Cedente->CodigoCedente = "12345";
             t.Carteira = "1";
             t.CobrancaRegistrada = 1;
         }},
        {"748c0", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("748");
             t.Cedente->ContaBancaria->CodigoAgencia = "710";
             t.Cedente->ContaBancaria->PostoAgencia = "22";
             t.Cedente->CodigoCedente = "0";
             t.Cedente->ContaBancaria->NumeroConta = "54321";
             t.Carteira = "1";
             t.CobrancaRegistrada = 1;
         }},
        {"756", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("756");
             t.Cedente->ContaBancaria->CodigoAgencia = "3069";
             t.Cedente->CodigoCedente = "000012345";
             t.Cedente->DigitoCodigoCedente = "6";
             t.Carteira = "01";
             t.Parcela = "1";
         }},
        {"224", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("224");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->DigitoAgencia = "2";
             t.Cedente->CodigoCedente = "1234567";
             t.Cedente->DigitoCodigoCedente = "3";
             t.Carteira = "110";
             t.Cedente->CodigoConvenio = "1234567";
         }},
        {"246", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("246");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->DigitoAgencia = "2";
             t.Cedente->CodigoCedente = "1234567";
             t.Cedente->DigitoCodigoCedente = "3";
             t.Carteira = "110";
             t.Cedente->CodigoConvenio = "1234567";
         }},
        {"604", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("604");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->DigitoAgencia = "2";
             t.Cedente->CodigoCedente = "1234567";
             t.Cedente->DigitoCodigoCedente = "3";
             t.Carteira = "110";
             t.Cedente->CodigoConvenio = "1234567";
         }},
        {"643", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("643");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->DigitoAgencia = "2";
             t.Cedente->CodigoCedente = "1234567";
             t.Cedente->DigitoCodigoCedente = "3";
             t.Carteira = "110";
             t.Cedente->CodigoConvenio = "1234567";
         }},
        {"707", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("707");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->DigitoAgencia = "2";
             t.Cedente->CodigoCedente = "1234567";
             t.Cedente->DigitoCodigoCedente = "3";
             t.Carteira = "110";
             t.Cedente->CodigoConvenio = "1234567";
         }},
        {"457", [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->Banco.SetCodigo("457");
             t.Cedente->ContaBancaria->CodigoAgencia = "1";
             t.Cedente->ContaBancaria->NumeroConta = "998877";
             t.Cedente->CodigoCedente = "1234";
             t.Cedente->DigitoCodigoCedente = "5";
             t.Carteira = "9";
         }},
    };
    contas.at(variante)(t);
}

template <size_t N>
void confere(const Linha (&linhas)[N])
{
    for (const Linha &l : linhas) {
        SCOPED_TRACE(std::string(l.variante) + " " + l.nossoNumero);
        TgbTitulo t;
        preparaConta(t, l.variante);
        t.NossoNumero = l.nossoNumero;
        t.DataVencimento = l.vencimento;
        t.ValorDocumento = double(l.centavos) / 100.0;
        EXPECT_EQ(t.DigitoNossoNumero(), QString(l.digito));
        const TgbCobCodBar cb = t.CodigoBarra();
        const QString codigo = esperado::codigoBarras(QString(l.variante).left(3), fator(l.vencimento), l.centavos, l.campoLivre);
        EXPECT_EQ(cb.Codigo.mid(19), QString(l.campoLivre));
        EXPECT_EQ(cb.Codigo, codigo);
        EXPECT_EQ(cb.LinhaDigitavel(), esperado::linhaDigitavel(codigo));
        EXPECT_TRUE(ValidaCodigoBarras(cb.Codigo)) << cb.Codigo.toStdString();
        EXPECT_TRUE(ValidaLinhaDigitavel(SomenteNumeros(cb.LinhaDigitavel()))) << cb.LinhaDigitavel().toStdString();
    }
}

// Columns: fixture account, nosso número, due date, value in cents, its check digit, free field.
const Linha linhas001[] = {
    {"001", "12342", D1, 0, "0", "0000001234212341234567818"},  // M11(9) of 00000012342: sum 44, r 0 -> 0
    {"001", "12348", D2, 123456, "0", "0000001234812341234567818"},  // M11(9) of 00000012348: sum 56, r 1 -> 0
    {"001", "12343", D1, 9999999999, "9", "0000001234312341234567818"},  // M11(9) of 00000012343: sum 46, r 2 -> 9
    {"001", "12347", D2, 500, "1", "0000001234712341234567818"},  // M11(9) of 00000012347: sum 54, r 10 -> 1
    {"001c7", "1234567002", D1, 0, "0", "0000000000000123456700218"},  // M11(9) of 00000001234567002: sum 176, r 0 -> 0
    {"001c7", "1234567008", D2, 123456, "0", "0000000000000123456700818"},  // M11(9) of 00000001234567008: sum 188, r 1 -> 0
    {"001c7", "1234567003", D1, 9999999999, "9", "0000000000000123456700318"},  // M11(9) of 00000001234567003: sum 178, r 2 -> 9
    {"001c7", "1234567007", D2, 500, "1", "0000000000000123456700718"},  // M11(9) of 00000001234567007: sum 186, r 10 -> 1
};
const Linha linhas004[] = {
    {"004", "123408", D1, 0, "0", "0016000123450123408021000"},  // M11(9) of 0123408: sum 66, r 0 -> 0
    {"004", "123403", D2, 123456, "0", "0016000123450123403021000"},  // M11(9) of 0123403: sum 56, r 1 -> 0
    {"004", "123409", D1, 9999999999, "9", "0016000123450123409921000"},  // M11(9) of 0123409: sum 68, r 2 -> 9
    {"004", "123402", D2, 500, "1", "0016000123450123402121000"},  // M11(9) of 0123402: sum 54, r 10 -> 1
};
const Linha linhas021[] = {
    {"021", "1234504", D1, 0, "03", "0123450412345678901402124"},  // M11(9) of 01234504: sum 88, r 0 -> 03
    {"021", "1234513", D2, 123456, "02", "0123451312345678901402115"},  // M11(9) of 01234513: sum 89, r 1 -> 02
    {"021", "1234505", D1, 9999999999, "94", "0123450512345678901402110"},  // M11(9) of 01234505: sum 90, r 2 -> 94
    {"021", "1234509", D2, 500, "18", "0123450912345678901402178"},  // M11(9) of 01234509: sum 98, r 10 -> 18
    {"021", "1234515", D1, 123456, "66", "0123451512345678901402106"},  // ASBACE: first digit 9 gives remainder 1, moves to 0
};
const Linha linhas033[] = {
    {"033", "1234504", D1, 0, "0", "9123456700000123450400101"},  // M11(9) of 1234504: sum 88, r 0 -> 0
    {"033", "1234513", D2, 123456, "0", "9123456700000123451300101"},  // M11(9) of 1234513: sum 89, r 1 -> 0
    {"033", "1234505", D1, 9999999999, "9", "9123456700000123450590101"},  // M11(9) of 1234505: sum 90, r 2 -> 9
    {"033", "1234509", D2, 500, "1", "9123456700000123450910101"},  // M11(9) of 1234509: sum 98, r 10 -> 1
    {"033", "123456789005", D1, 0, "0", "9123456712345678900500101"},  // M11(9) of 123456789005: sum 275, r 0 -> 0
    {"033", "123456789000", D2, 123456, "0", "9123456712345678900000101"},  // M11(9) of 123456789000: sum 265, r 1 -> 0
    {"033", "123456789006", D1, 9999999999, "9", "9123456712345678900690101"},  // M11(9) of 123456789006: sum 277, r 2 -> 9
    {"033", "123456789013", D2, 500, "1", "9123456712345678901310101"},  // M11(9) of 123456789013: sum 274, r 10 -> 1
};
const Linha linhas104[] = {
    {"104", "14000000000000101", D1, 0, "0", "1234567000100040000001010"},  // M11(9) of 14000000000000101: sum 44, r 0 -> 0
    {"104", "14000000000000107", D2, 123456, "0", "1234567000100040000001070"},  // M11(9) of 14000000000000107: sum 56, r 1 -> 0
    {"104", "14000000000000102", D1, 9999999999, "9", "1234567000100040000001029"},  // M11(9) of 14000000000000102: sum 46, r 2 -> 9
    {"104", "14000000000000106", D2, 500, "1", "1234567000100040000001061"},  // M11(9) of 14000000000000106: sum 54, r 10 -> 1
    {"104c7", "24000000000000100", D1, 0, "0", "1234567000200040000001006"},  // M11(9) of 24000000000000100: sum 44, r 0 -> 0
    {"104c7", "24000000000000106", D2, 123456, "0", "1234567000200040000001065"},  // M11(9) of 24000000000000106: sum 56, r 1 -> 0
    {"104c7", "24000000000000101", D1, 9999999999, "9", "1234567000200040000001014"},  // M11(9) of 24000000000000101: sum 46, r 2 -> 9
    {"104c7", "24000000000000105", D2, 500, "1", "1234567000200040000001057"},  // M11(9) of 24000000000000105: sum 54, r 10 -> 1
};
const Linha linhas212[] = {
    {"212", "1234505", D1, 0, "0", "0001110123456700012345050"},  // M10 of 00011100001234505: sum 20, r 0 -> 0
    {"212", "1234502", D2, 123456, "7", "0001110123456700012345027"},  // M10 of 00011100001234502: sum 23, r 3 -> 7
};
const Linha linhas224[] = {
    {"224", "1234505", D1, 0, "0", "0001110123456700012345050"},  // M10 of 00011100001234505: sum 20, r 0 -> 0
    {"224", "1234502", D2, 123456, "7", "0001110123456700012345027"},  // M10 of 00011100001234502: sum 23, r 3 -> 7
};
const Linha linhas237[] = {
    {"237", "12345606", D1, 0, "0", "1234090001234560600123450"},  // R11(7) of 0900012345606: sum 176, r 0 -> 0
    {"237", "12345601", D2, 123456, "P", "1234090001234560100123450"},  // R11(7) of 0900012345601: sum 166, r 1 -> P
    {"237", "12345607", D1, 9999999999, "9", "1234090001234560700123450"},  // R11(7) of 0900012345607: sum 178, r 2 -> 9
    {"237", "12345600", D2, 500, "1", "1234090001234560000123450"},  // R11(7) of 0900012345600: sum 164, r 10 -> 1
    {"237c422", "123405", D1, 0, "0", "1234092400123405600123450"},  // R11(7) of 0924001234056: sum 176, r 0 -> 0
    {"237c422", "123404", D2, 123456, "P", "1234092400123404800123450"},  // R11(7) of 0924001234048: sum 177, r 1 -> P
    {"237c422", "123438", D1, 9999999999, "9", "1234092400123438200123450"},  // R11(7) of 0924001234382: sum 189, r 2 -> 9
    {"237c422", "123406", D2, 500, "1", "1234092400123406400123450"},  // R11(7) of 0924001234064: sum 175, r 10 -> 1
    {"237c320", "1234501", D1, 0, "0", "1234090000123450100123450"},  // R11(7) of 0947001234501: sum 198, r 0 -> 0
    {"237c320", "1234507", D2, 123456, "P", "1234090000123450700123450"},  // R11(7) of 0947001234507: sum 210, r 1 -> P
    {"237c320", "1234502", D1, 9999999999, "9", "1234090000123450200123450"},  // R11(7) of 0947001234502: sum 200, r 2 -> 9
    {"237c320", "1234506", D2, 500, "1", "1234090000123450600123450"},  // R11(7) of 0947001234506: sum 208, r 10 -> 1
    {"237c229", "1234503", D1, 0, "0", "1234090000123450376543210"},  // R11(7) of 0900001234503: sum 143, r 0 -> 0
    {"237c229", "1234509", D2, 123456, "P", "1234090000123450976543210"},  // R11(7) of 0900001234509: sum 155, r 1 -> P
    {"237c229", "1234504", D1, 9999999999, "9", "1234090000123450476543210"},  // R11(7) of 0900001234504: sum 145, r 2 -> 9
    {"237c229", "1234508", D2, 500, "1", "1234090000123450876543210"},  // R11(7) of 0900001234508: sum 153, r 10 -> 1
};
const Linha linhas246[] = {
    {"246", "1234505", D1, 0, "0", "0001110123456700012345050"},  // M10 of 00011100001234505: sum 20, r 0 -> 0
    {"246", "1234502", D2, 123456, "7", "0001110123456700012345027"},  // M10 of 00011100001234502: sum 23, r 3 -> 7
};
const Linha linhas275[] = {
    {"275", "1234509", D1, 0, "0", "1234123456780000001234509"},  // M10 of 00000000123450912341234567: sum 70, r 0 -> 0
    {"275", "1234502", D2, 123456, "7", "1234123456780000001234502"},  // M10 of 00000000123450212341234567: sum 63, r 3 -> 7
};
const Linha linhas329[] = {
    {"329", "1234503", D1, 0, "0", "0001090000123450309988770"},  // R11(7) of 0900001234503: sum 143, r 0 -> 0
    {"329", "1234509", D2, 123456, "P", "0001090000123450909988770"},  // R11(7) of 0900001234509: sum 155, r 1 -> P
    {"329", "1234504", D1, 9999999999, "9", "0001090000123450409988770"},  // R11(7) of 0900001234504: sum 145, r 2 -> 9
    {"329", "1234508", D2, 500, "1", "0001090000123450809988770"},  // R11(7) of 0900001234508: sum 153, r 10 -> 1
};
const Linha linhas341[] = {
    {"341", "12345602", D1, 0, "0", "1091234560200057123457000"},  // M10 of 00571234510912345602: sum 70, r 0 -> 0
    {"341", "12345608", D2, 123456, "7", "1091234560870057123457000"},  // M10 of 00571234510912345608: sum 73, r 3 -> 7
};
const Linha linhas347[] = {
    {"347", "123404", D1, 0, "0", "1234123456720000000123404"},  // M11(9) of 01123404: sum 66, r 0 -> 0
    {"347", "123413", D2, 123456, "0", "1234123456710000000123413"},  // M11(9) of 01123413: sum 67, r 1 -> 0
    {"347", "123405", D1, 9999999999, "9", "1234123456710000000123405"},  // M11(9) of 01123405: sum 68, r 2 -> 9
    {"347", "123409", D2, 500, "1", "1234123456770000000123409"},  // M11(9) of 01123409: sum 76, r 10 -> 1
};
const Linha linhas356[] = {
    {"356", "1234509", D1, 0, "0", "1234123456700000001234509"},  // M10 of 00000000123450912341234567: sum 70, r 0 -> 0
    {"356", "1234502", D2, 123456, "7", "1234123456770000001234502"},  // M10 of 00000000123450212341234567: sum 63, r 3 -> 7
};
const Linha linhas399[] = {
    {"399", "1234507", D1, 0, "0", "0001234507012345432107001"},  // M11(7) of 0001234507: sum 88, r 0 -> 0
    {"399", "1234502", D2, 123456, "0", "0001234502012345432107001"},  // M11(7) of 0001234502: sum 78, r 1 -> 0
    {"399", "1234508", D1, 9999999999, "9", "0001234508912345432107001"},  // M11(7) of 0001234508: sum 90, r 2 -> 9
    {"399", "1234501", D2, 500, "1", "0001234501112345432107001"},  // M11(7) of 0001234501: sum 76, r 10 -> 1
    {"399c637", "1234507", D1, 0, "0", "0001234507012346543217001"},  // M11(7) of 0001234507: sum 88, r 0 -> 0
    {"399c637", "1234502", D2, 123456, "0", "0001234502012346543217001"},  // M11(7) of 0001234502: sum 78, r 1 -> 0
    {"399c637", "1234508", D1, 9999999999, "9", "0001234508912346543217001"},  // M11(7) of 0001234508: sum 90, r 2 -> 9
    {"399c637", "1234501", D2, 500, "1", "0001234501112346543217001"},  // M11(7) of 0001234501: sum 76, r 10 -> 1
    {"399sr", "1234567890123002", D1, 0, "0", "1234567123456789012335452"},  // M11(9) of 1234567890123002: sum 275, r 0 -> 0
    {"399sr", "1234567890123008", D2, 123456, "0", "1234567123456789012335452"},  // M11(9) of 1234567890123008: sum 287, r 1 -> 0
    {"399sr", "1234567890123003", D1, 9999999999, "9", "1234567123456789012335452"},  // M11(9) of 1234567890123003: sum 277, r 2 -> 9
    {"399sr", "1234567890123007", D2, 500, "1", "1234567123456789012335452"},  // M11(9) of 1234567890123007: sum 285, r 10 -> 1
};
const Linha linhas409[] = {
    {"409", "1234504", D1, 0, "0", "0424051012345000123450409"},  // M11(9) of 0001234504: sum 88, r 0 -> 0
    {"409", "1234513", D2, 123456, "0", "0425031512345000123451308"},  // M11(9) of 0001234513: sum 89, r 1 -> 0
    {"409", "1234505", D1, 9999999999, "9", "0424051012345000123450590"},  // M11(9) of 0001234505: sum 90, r 2 -> 9
    {"409", "1234509", D2, 500, "1", "0425031512345000123450913"},  // M11(9) of 0001234509: sum 98, r 10 -> 1
};
const Linha linhas422[] = {
    {"422", "1234504", D1, 0, "1", "7012341234567890123450412"},  // S11(9) of 01234504: sum 88, r 0 -> 1
    {"422", "1234513", D2, 123456, "0", "7012341234567890123451302"},  // S11(9) of 01234513: sum 89, r 1 -> 0
    {"422", "1234509", D1, 9999999999, "1", "7012341234567890123450912"},  // S11(9) of 01234509: sum 98, r 10 -> 1
};
const Linha linhas453[] = {
    {"453", "123408", D1, 0, "0", "0234121234567801234080000"},  // pesos 0197: sum 290, r 0 -> 0
    {"453", "123406", D2, 123456, "6", "0234121234567801234066000"},  // pesos 0197: sum 284, r 4 -> 6
};
const Linha linhas457[] = {
    {"457", "1234503", D1, 0, "0", "0001090000123450309988770"},  // R11(7) of 0900001234503: sum 143, r 0 -> 0
    {"457", "1234509", D2, 123456, "P", "0001090000123450909988770"},  // R11(7) of 0900001234509: sum 155, r 1 -> P
    {"457", "1234504", D1, 9999999999, "9", "0001090000123450409988770"},  // R11(7) of 0900001234504: sum 145, r 2 -> 9
    {"457", "1234508", D2, 500, "1", "0001090000123450809988770"},  // R11(7) of 0900001234508: sum 153, r 10 -> 1
};
const Linha linhas479[] = {
    {"479", "1234504", D1, 0, "0", "1234567890000000123450408"},  // M11(9) of 01234504: sum 88, r 0 -> 0
    {"479", "1234513", D2, 123456, "0", "1234567890000000123451308"},  // M11(9) of 01234513: sum 89, r 1 -> 0
    {"479", "1234505", D1, 9999999999, "9", "1234567890000000123450598"},  // M11(9) of 01234505: sum 90, r 2 -> 9
    {"479", "1234509", D2, 500, "1", "1234567890000000123450918"},  // M11(9) of 01234509: sum 98, r 10 -> 1
};
const Linha linhas604[] = {
    {"604", "1234505", D1, 0, "0", "0001110123456700012345050"},  // M10 of 00011100001234505: sum 20, r 0 -> 0
    {"604", "1234502", D2, 123456, "7", "0001110123456700012345027"},  // M10 of 00011100001234502: sum 23, r 3 -> 7
};
const Linha linhas643[] = {
    {"643", "1234505", D1, 0, "0", "0001110123456700012345050"},  // M10 of 00011100001234505: sum 20, r 0 -> 0
    {"643", "1234502", D2, 123456, "7", "0001110123456700012345027"},  // M10 of 00011100001234502: sum 23, r 3 -> 7
};
const Linha linhas653[] = {
    {"653", "1234507", D1, 0, "0", "3000001234507123456780000"},  // M10 of 01234507: sum 20, r 0 -> 0
    {"653", "1234504", D2, 123456, "7", "3000001234504123456780000"},  // M10 of 01234504: sum 23, r 3 -> 7
};
const Linha linhas707[] = {
    {"707", "1234505", D1, 0, "0", "0001110123456700012345050"},  // M10 of 00011100001234505: sum 20, r 0 -> 0
    {"707", "1234502", D2, 123456, "7", "0001110123456700012345027"},  // M10 of 00011100001234502: sum 23, r 3 -> 7
};
const Linha linhas745[] = {
    {"745", "1234504", D1, 0, "0", "3112123456789000012345040"},  // M11(9) of 00001234504: sum 88, r 0 -> 0
    {"745", "1234513", D2, 123456, "0", "3112123456789000012345130"},  // M11(9) of 00001234513: sum 89, r 1 -> 0
    {"745", "1234505", D1, 9999999999, "9", "3112123456789000012345059"},  // M11(9) of 00001234505: sum 90, r 2 -> 9
    {"745", "1234509", D2, 500, "1", "3112123456789000012345091"},  // M11(9) of 00001234509: sum 98, r 10 -> 1
};
const Linha linhas748[] = {
    {"748", "24100008", D1, 0, "0", "1124100008007102212345107"},  // M11(9) of 0710221234524100008: sum 176, r 0 -> 0
    {"748", "24100003", D2, 123456, "0", "1124100003007102212345103"},  // M11(9) of 0710221234524100003: sum 166, r 1 -> 0
    {"748", "24100009", D1, 9999999999, "9", "1124100009907102212345102"},  // M11(9) of 0710221234524100009: sum 178, r 2 -> 9
    {"748", "24100002", D2, 500, "1", "1124100002107102212345104"},  // M11(9) of 0710221234524100002: sum 164, r 10 -> 1
    {"748c0", "24100009", D1, 0, "0", "1124100009007102254321101"},  // M11(9) of 0710225432124100009: sum 198, r 0 -> 0
    {"748c0", "24100004", D2, 123456, "0", "1124100004007102254321108"},  // M11(9) of 0710225432124100004: sum 188, r 1 -> 0
    {"748c0", "24100013", D1, 9999999999, "9", "1124100013907102254321100"},  // M11(9) of 0710225432124100013: sum 189, r 2 -> 9
    {"748c0", "24100003", D2, 500, "1", "1124100003107102254321109"},  // M11(9) of 0710225432124100003: sum 186, r 10 -> 1
};
const Linha linhas756[] = {
    {"756", "12301", D1, 0, "0", "1306901012345600123010100"},  // pesos 3197: sum 242, r 0 -> 0
    {"756", "12305", D2, 123456, "0", "1306901012345600123050100"},  // pesos 3197: sum 254, r 1 -> 0
    {"756", "12314", D1, 9999999999, "6", "1306901012345600123146100"},  // pesos 3197: sum 258, r 5 -> 6
};

}  // namespace

TEST(BancosBoleto, Banco001) { confere(linhas001); }
TEST(BancosBoleto, Banco004) { confere(linhas004); }
TEST(BancosBoleto, Banco021) { confere(linhas021); }
TEST(BancosBoleto, Banco033) { confere(linhas033); }
TEST(BancosBoleto, Banco104) { confere(linhas104); }
TEST(BancosBoleto, Banco212) { confere(linhas212); }
TEST(BancosBoleto, Banco224) { confere(linhas224); }
TEST(BancosBoleto, Banco237) { confere(linhas237); }
TEST(BancosBoleto, Banco246) { confere(linhas246); }
TEST(BancosBoleto, Banco275) { confere(linhas275); }
TEST(BancosBoleto, Banco329) { confere(linhas329); }
TEST(BancosBoleto, Banco341) { confere(linhas341); }
TEST(BancosBoleto, Banco347) { confere(linhas347); }
TEST(BancosBoleto, Banco356) { confere(linhas356); }
TEST(BancosBoleto, Banco399) { confere(linhas399); }
TEST(BancosBoleto, Banco409) { confere(linhas409); }
TEST(BancosBoleto, Banco422) { confere(linhas422); }
TEST(BancosBoleto, Banco453) { confere(linhas453); }
TEST(BancosBoleto, Banco457) { confere(linhas457); }
TEST(BancosBoleto, Banco479) { confere(linhas479); }
TEST(BancosBoleto, Banco604) { confere(linhas604); }
TEST(BancosBoleto, Banco643) { confere(linhas643); }
TEST(BancosBoleto, Banco653) { confere(linhas653); }
TEST(BancosBoleto, Banco707) { confere(linhas707); }
TEST(BancosBoleto, Banco745) { confere(linhas745); }
TEST(BancosBoleto, Banco748) { confere(linhas748); }
TEST(BancosBoleto, Banco756) { confere(linhas756); }

// The page texts each module writes over the page's presets ("-" keeps a preset).
TEST(BancosBoleto, PageTexts)
{
    struct Caso {
        const char *variante, *nossoNumero;
        std::function<void(TgbTitulo &)> ajuste;
        const char *agenciaCedente, *nossoNumeroImpresso, *carteira, *especie, *usoBanco;
    } casos[] = {
        {"237", "12345601", nullptr, "1234-5/7654321-0", "09/00012345601-P", "09", "DM", ""},
        {"237", "12345601", [](TgbTitulo &t) { t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1; },
         "1234-5/7654321-0", "009/1234/2345601-P", "009", "DM", "-"},
        {"237", "12345606",
         [](TgbTitulo &t) {
             t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1;
             t.Cedente->ContaBancaria->UsoBanco = "8650";
         },
         "1234-5/7654321-0", "009/1234/2345606-0", "009", "DM", "0008650"},
        {"237c422", "123404", nullptr, "1234-5/7654321-0", "09/24001234048-P", "09", "DM", "CIP130"},
        {"399sr", "1234567890123002", nullptr, "-", "-", "-", "", "-"},
        {"399", "1234507", nullptr, "1234/54321-07", "0001234507-0", "-", "", ""},
        {"399c637", "1234507", nullptr, "1234/654321-7", "0001234507-0", "-", "", ""},
        {"104", "14000000000000101", [](TgbTitulo &t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; },
         "1234/123456-7", "14000000000000101-0", "RG", "DMI", ""},
        {"104", "14000000000000101", [](TgbTitulo &t) { t.EspecieDocumento = edWarrant; }, "1234/123456-7",
         "14000000000000101-0", "RG", "", ""},
        {"347", "123404", nullptr, "1234.1234567.2", "0000000123404", "1 ", "05", ""},
        {"745", "1234504", [](TgbTitulo &t) { t.EspecieDocumento = edFatura; }, "1234/123456789", "0001234504-0", "-",
         "-", ""},
        {"745", "1234504", [](TgbTitulo &t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; },
         "1234/123456789", "0001234504-0", "-", "DMI", ""},
        {"756", "12301", [](TgbTitulo &t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; }, "3069/0123456",
         "0012301-0", "1", "DM", ""},
        {"756", "12301", nullptr, "3069/0123456", "0012301", "1", "DM", ""},
        {"001", "12343", [](TgbTitulo &t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; }, "1234-5/12345678-9",
         "00000012343-9", "18", "DM", ""},
        {"748", "24100008", nullptr, "0710.22.12345", "24/100008-0", "001", "DM", "-"},
        {"453", "123408", nullptr, "1234 00.1234567-8", "0123408-0", "CV", "DM", "0000000000"},
        {"409", "1234504", nullptr, "1234-5/123456-7", "1/00012345040/9", "SR ", "DM", ""},
        {"021", "1234504", nullptr, "0123/12345678901-2", "01234504-03", "11", "DM", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.variante) + " " + c.nossoNumero);
        TgbTitulo t;
        preparaConta(t, c.variante);
        t.NossoNumero = c.nossoNumero;
        if (c.ajuste)
            c.ajuste(t);
        QString agencia = "-", nossoNumero = "-", carteira = "-", especie = "-", uso = "-";
        t.FormatarBoleto(agencia, nossoNumero, carteira, especie, uso);
        EXPECT_EQ(agencia, QString(c.agenciaCedente));
        EXPECT_EQ(nossoNumero, QString(c.nossoNumeroImpresso));
        EXPECT_EQ(carteira, QString(c.carteira));
        EXPECT_EQ(especie, QString(c.especie));
        EXPECT_EQ(uso, QString(c.usoBanco));
    }
}

// The refusal of a nosso número of `digitos` digits where the bank takes `maximo`, ending in what
// cannot be made.
QString recusaNossoNumero(const char *nn, int digitos, const char *banco, int maximo, const char *consequencia)
{
    return boletoteste::u("O nosso número %1 tem %2 dígitos e o banco %3 aceita no máximo %4: %5")
        .arg(QString(nn))
        .arg(digitos)
        .arg(boletoteste::u(banco))
        .arg(maximo)
        .arg(boletoteste::u(consequencia));
}

// A nosso número with more digits than the bank's barcode field is refused, naming the bank and
// the length: cut to its last digits, 12345678, 912345678 and 3312345678 would share one barcode
// at bank 341. Leading zeros are not digits of the number; an empty nosso número gives no barcode.
TEST(BancosBoleto, NossoNumeroLongerThanTheBankFieldIsRefused)
{
    using boletoteste::mensagem;
    using boletoteste::u;
    const auto recusa = [](const char *nn, int digitos, const char *banco, int maximo) {
        return recusaNossoNumero(nn, digitos, banco, maximo, "o código de barras não pode ser gerado.");
    };
    struct Caso {
        const char *variante, *nossoNumero;
        QString esperado;  // the free field, or the refusal
    } casos[] = {
        // 341: Cart (3) + NN (8) + DV + Ag (4) + Ct (5) + M10 of (Ag + Ct) + "000";
        // DV = M10 of 00571234510912345678: sum 80, r 0 -> 0; M10 of 005712345: 7
        {"341", "12345678", "1091234567800057123457000"},
        {"341", "012345678", "1091234567800057123457000"},
        {"341", "912345678", recusa("912345678", 9, "341 - Banco Itaú S.A.", 8)},
        {"341", "3312345678", recusa("3312345678", 10, "341 - Banco Itaú S.A.", 8)},
        {"001", "123456789012", recusa("123456789012", 12, "001 - Banco do Brasil SA", 11)},
        {"237c422", "123456789", recusa("123456789", 9, "237 - BRADESCO S.A.", 8)},
        {"748", "124100008", recusa("124100008", 9, "748 - SICREDI", 8)},
        {"399sr", "12345678901234567", recusa("12345678901234567", 17, "399 - HSBC", 16)},
        {"341", "", u("O título não tem nosso número: o código de barras não pode ser gerado.")},
        {"748", "   ", u("O título não tem nosso número: o código de barras não pode ser gerado.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.variante) + " '" + c.nossoNumero + "'");
        TgbTitulo t;
        preparaConta(t, c.variante);
        t.NossoNumero = c.nossoNumero;
        t.DataVencimento = D1;
        t.ValorDocumento = 10;
        QString obtido;
        const QString erro = mensagem([&] { obtido = t.CodigoBarra().Codigo.mid(19); });
        EXPECT_EQ(erro == u("(nada levantado)") ? obtido : erro, c.esperado);
    }
}

// The page's nosso número box has fewer places than the barcode at banks 356 (7 of 13) and 745
// (10 of 11): a number that does not fit is refused there too, never printed cut to its last digits.
TEST(BancosBoleto, NossoNumeroLongerThanThePageBoxIsRefused)
{
    const char *const impresso = "o boleto não pode ser impresso.";
    struct Caso {
        const char *variante, *nossoNumero;
        QString esperado;  // the printed nosso número, or the refusal
    } casos[] = {
        {"356", "1234567", "1234567"},
        {"356", "001234567", "1234567"},
        {"356", "12345678", recusaNossoNumero("12345678", 8, "356 - Banco Real ABN AMRO", 7, impresso)},
        {"356", "1234567890123", recusaNossoNumero("1234567890123", 13, "356 - Banco Real ABN AMRO", 7, impresso)},
        // M11(9) of 01234567890: sum 231, r 0 -> 0
        {"745", "1234567890", "1234567890-0"},
        {"745", "12345678901", recusaNossoNumero("12345678901", 11, "745 - CITIBANK", 10, impresso)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.variante) + " " + c.nossoNumero);
        TgbTitulo t;
        preparaConta(t, c.variante);
        t.NossoNumero = c.nossoNumero;
        QString agencia, nossoNumero, carteira, especie, uso;
        const QString erro = boletoteste::mensagem([&] { t.FormatarBoleto(agencia, nossoNumero, carteira, especie, uso); });
        EXPECT_EQ(erro == boletoteste::u("(nada levantado)") ? nossoNumero : erro, c.esperado);
    }
}
