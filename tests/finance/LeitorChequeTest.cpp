// The cheque reader: the CMC-7 line cut into bank, agency, cheque and account, a serial reader
// over a pseudo-terminal set from the workstation's parameters and framed by STX "<" ... ":" ETX,
// a keyboard reader giving the same fields, and a workstation without parameters.
#include "ModuleFixture.h"
#include "PseudoTerminal.h"

#include "finance/receipts/LeitorCheque.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/ComPort.h"

#include <QWidget>

namespace {

using cheque::CamposCMC7;
using cheque::cortaCMC7;

// Bank 237, agency 1234 (+ 1 digit of the first group), cheque 000123 inside the ten-digit middle
// group, account 054321 among the last six digits of the twelve-digit last group.
const char *kLinha = "<23712341<0180001235>200000543215:";

// Cleaned, the line has 8 + 10 + 12 = 30 characters. Counting from 0, the expected bank stands at
// 0 to 2, the agency at 3 to 6, the cheque at 11 to 16 and the account at 23 to 28.
TEST(CorteCMC7, TheFieldsComeFromTheirPositionsOfTheCleanedLine)
{
    const QString limpa = QStringLiteral("23712341") + QStringLiteral("0180001235") + QStringLiteral("200000543215");
    struct Caso {
        const char *linha;
        bool aceita;
    } casos[] = {
        {kLinha, true},
        // Every separator the reader may send is dropped, wherever it stands.
        {"<23712341<0180001235>200000543215:?!", true},
        {"23712341Ç0180001235ç200000543215", true},
        // 29 and 31 characters once cleaned.
        {"<2371234<0180001235>200000543215:", false},
        {"<237123411<0180001235>200000543215:", false},
        {"", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        // The literals hold UTF-8, so "Ç" and "ç" must be decoded as one character each to be
        // tested as separators.
        const auto campos = cortaCMC7(QString::fromUtf8(c.linha));
        // ASSERT leaves the test on a mismatch, so the fields below are read only from a result
        // that has a value.
        ASSERT_EQ(campos.has_value(), c.aceita);
        if (!c.aceita)
            continue;
        EXPECT_EQ(campos->banco, "237");
        EXPECT_EQ(campos->agencia, "1234");
        EXPECT_EQ(campos->cheque, "000123");
        EXPECT_EQ(campos->conta, "054321");
        EXPECT_EQ(campos->codigoBarra, limpa);
    }
}

// Ties the reader to a host form and gathers in lidos what it hands on. Tests judge a refused or
// ignored line by the size of lidos staying the same.
struct LeitorCheque : ModuleFixture {
    PseudoTerminal pty;
    QWidget form;
    std::unique_ptr<TLeitorCheque> leitor;
    QList<CamposCMC7> lidos;

    void SetUp() override
    {
        ModuleFixture::SetUp();
        leitor = std::make_unique<TLeitorCheque>(&form, &form);
        // Stands for "this form is the active one"; the serial test swaps it for false to see
        // lines dropped.
        leitor->Ativo = [] { return true; };
        leitor->OnLeitura = [this](const CamposCMC7 &c) { lidos << c; };
    }
    void TearDown() override
    {
        // The reader goes before the base fixture is torn down, while what that fixture set up is
        // still there.
        leitor.reset();
        ModuleFixture::TearDown();
    }
    // Writes the workstation's row from defaults overlaid with v. The keys of v are the bind
    // names, not the columns: {"tipo", "L"} changes the reader type and leaves port, speed and
    // framing as they are.
    void parametros(const QVariantMap &v)
    {
        QVariantMap p{{"tipo", "S"},        {"porta", pty.path},  {"velocidade", 9600},   {"dados", 8},
                      {"parada", 1},        {"paridade", "Nenhum"}, {"fluxo", "Nenhum"}};
        for (auto it = v.begin(); it != v.end(); ++it)
            p[it.key()] = it.value();
        // Set after the overlay, so v cannot move the row to another company or workstation.
        p["e"] = EmpresaAtual();
        p["w"] = NomeEstacao().toUpper();
        // Clearing first leaves one row, which lets a test call this repeatedly.
        host("DELETE FROM NOVRA_PCP.PARAMETRO_BALANCA");
        host(QStringLiteral("INSERT INTO NOVRA_PCP.PARAMETRO_BALANCA (codigo_empresa, estacao, tipo_leitor, porta_leitor, bits_segundos_leitor, "
                            "bits_dados_leitor, Bits_Parada_leitor, Paridade_leitor, Controle_Fluxo_leitor) VALUES (:e, :w, :tipo, :porta, "
                            ":velocidade, :dados, :parada, :paridade, :fluxo)"),
             p);
    }
};

TEST_F(LeitorCheque, ASerialLineFramedBySTXAndETXFillsTheFieldsAndAShortOneIsRefused)
{
    ASSERT_TRUE(pty.ok());
    parametros({});
    ASSERT_TRUE(leitor->ConfiguraLeitor());
    EXPECT_EQ(leitor->Tipo_Leitor, "S");
    ASSERT_TRUE(leitor->ComPort->Connected());
    EXPECT_TRUE(leitor->ComLed1->Lit());
    EXPECT_EQ(leitor->ComLed1->toolTip(), "Leitor Ativado");

    pty.write(QByteArray("\x02") + kLinha + QByteArray("\x03"));
    // The bytes arrive through the event loop, hence the wait; ASSERT also keeps lidos[0] from
    // being read on an empty list.
    ASSERT_TRUE(waitFor([&] { return !lidos.isEmpty(); }));
    EXPECT_EQ(lidos[0].banco, "237");
    EXPECT_EQ(lidos[0].agencia, "1234");
    EXPECT_EQ(lidos[0].cheque, "000123");
    EXPECT_EQ(lidos[0].conta, "054321");
    // kLinha has 34 characters, and the four separators are not counted.
    EXPECT_EQ(lidos[0].codigoBarra.size(), 30);
    EXPECT_TRUE(dialogs->shown.empty());

    // 29 characters: refused, nothing handed on.
    pty.write(QByteArray("\x02<2371234<0180001235>200000543215:\x03"));
    ASSERT_TRUE(waitFor([&] { return !dialogs->shown.empty(); }));
    EXPECT_EQ(dialogs->lastText(), "Erro na leitura do cheque!");
    EXPECT_EQ(lidos.size(), 1);

    // Lines while another form is active are ignored.
    leitor->Ativo = [] { return false; };
    pty.write(QByteArray("\x02") + kLinha + QByteArray("\x03"));
    // The condition is never true, so this simply lets the time limit run out, giving an unwanted
    // reading the chance to appear.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(lidos.size(), 1);
}

TEST_F(LeitorCheque, AKeyboardReaderOpensNoPortAndItsLineGivesTheSameFields)
{
    // The port still names the pseudo-terminal, so it stays closed because of the type and not
    // because of a bad path.
    parametros({{"tipo", "L"}});
    ASSERT_TRUE(leitor->ConfiguraLeitor());
    EXPECT_EQ(leitor->Tipo_Leitor, "L");
    EXPECT_FALSE(leitor->ComPort->Connected());
    EXPECT_EQ(leitor->ComLed1->toolTip(), "Leitor Desativado");
    // The line is handed over directly, without STX and ETX, and the reading must be in lidos as
    // soon as the call returns.
    ASSERT_TRUE(leitor->TrataLinha(QString::fromLatin1(kLinha)));
    ASSERT_EQ(lidos.size(), 1);
    EXPECT_EQ(lidos[0].banco, "237");
    EXPECT_EQ(lidos[0].conta, "054321");
}

// Parity names are case-sensitive: "Par" gives even, while "par" gives space. For stop bits, 0
// ends as two, just like 2.
TEST_F(LeitorCheque, StopBitsAndParityFollowTheParameters)
{
    ASSERT_TRUE(pty.ok());
    struct Caso {
        QVariant parada;
        QString paridade;
        TStopBits bits;
        TParityBits esperada;
    } casos[] = {
        {1.5, QStringLiteral("Nenhum"), TStopBits::sbOne5StopBits, TParityBits::prNone},
        {2, QStringLiteral("Par"), TStopBits::sbTwoStopBits, TParityBits::prEven},
        {0, QStringLiteral("par"), TStopBits::sbTwoStopBits, TParityBits::prSpace},
        {1, QStringLiteral("Ímpar"), TStopBits::sbOneStopBit, TParityBits::prOdd},
        {1, QStringLiteral("Marca"), TStopBits::sbOneStopBit, TParityBits::prMark},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paridade.toStdString());
        // The same reader is configured again on each pass, so from the second case on the port is
        // already open and must take the new settings.
        parametros({{"parada", c.parada}, {"paridade", c.paridade}});
        ASSERT_TRUE(leitor->ConfiguraLeitor());
        EXPECT_TRUE(leitor->ComPort->Connected());
        EXPECT_EQ(leitor->ComPort->StopBits, c.bits);
        EXPECT_EQ(leitor->ComPort->Parity, c.esperada);
        // One and a half has no POSIX setting: the line carries two.
        EXPECT_EQ((pty.settings().c_cflag & CSTOPB) != 0, c.bits != TStopBits::sbOneStopBit);
    }
}

// ConfiguraLeitor returning true does not mean a port is open: with no row it succeeds with an
// empty type and a closed port. False is the answer for a port that failed to open.
TEST_F(LeitorCheque, WithoutParametersOrWithAPortThatWillNotOpenTheReaderStaysClosed)
{
    // No row for the workstation: no reader, no message.
    ASSERT_TRUE(leitor->ConfiguraLeitor());
    EXPECT_TRUE(leitor->Tipo_Leitor.isEmpty());
    EXPECT_FALSE(leitor->ComPort->Connected());
    EXPECT_TRUE(dialogs->shown.empty());

    parametros({{"porta", "/dev/nao-existe-leitor"}});
    EXPECT_FALSE(leitor->ConfiguraLeitor());
    EXPECT_FALSE(leitor->ComPort->Connected());
    EXPECT_EQ(dialogs->lastText(), "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros "
                                   "ou no botão \"Leitor\" desta Tela!");
}

}  // namespace
