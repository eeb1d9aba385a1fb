// The serial barcode reader of the modality form over a pseudo-terminal: the port set from the
// workstation's parameters on show, the lamps, a code read into the paying bank's entry, and a
// workstation without parameters.
#include "ModalidadeFixture.h"
#include "PseudoTerminal.h"

#include "module/U_NOVRA_Controles.h"
#include "sys/ComPort.h"
#include "vcl/ComSetup.h"

namespace {

// Adds a pseudo-terminal as the reader's port to the fixture that shows the modality form on a new
// row.
struct Leitor : Formulario {
    PseudoTerminal pty;
    // Here the keys of v are the column names and also the binds. QVariantMap keys are
    // case-sensitive, so an override must be spelt as below, for example "Bits_Parada_leitor", or
    // it becomes a second entry and the default stays in the row.
    void parametros(const QVariantMap &v)
    {
        QVariantMap p{{"porta_leitor", pty.path},     {"bits_segundos_leitor", 9600}, {"bits_dados_leitor", 8},
                      {"Bits_Parada_leitor", 1},      {"Paridade_leitor", "Nenhum"},  {"Controle_Fluxo_leitor", "Nenhum"}};
        for (auto it = v.begin(); it != v.end(); ++it)
            p[it.key()] = it.value();
        host("DELETE FROM NOVRA_PCP.PARAMETRO_BALANCA");
        QVariantMap binds = p;
        // Company and workstation are added last, so the row belongs to this workstation whatever
        // v holds.
        binds["e"] = EmpresaAtual();
        binds["w"] = NomeEstacao().toUpper();
        host(QStringLiteral("INSERT INTO NOVRA_PCP.PARAMETRO_BALANCA (codigo_empresa, estacao, porta_leitor, bits_segundos_leitor, bits_dados_leitor, "
                            "Bits_Parada_leitor, Paridade_leitor, Controle_Fluxo_leitor) VALUES (:e, :w, :porta_leitor, :bits_segundos_leitor, "
                            ":bits_dados_leitor, :Bits_Parada_leitor, :Paridade_leitor, :Controle_Fluxo_leitor)"),
             binds);
    }
};

TEST_F(Leitor, PortTakesTheWorkstationsSettingsAndKeepsWhatItDoesNotKnow)
{
    ASSERT_TRUE(pty.ok());
    // novo opens title 1, so it must exist before the first case.
    titulo(1, {{"VALOR", 1000}});
    // A case lists the row's overrides and then what the port must end up with. The last one
    // leaves out speed, data bits and stop bits, so the defaults of parametros apply: 9600, 8 and
    // 1.
    struct Caso {
        QVariantMap v;
        speed_t velocidade;
        TDataBits bits;
        bool duas;
        TParityBits paridade;
        bool rtscts, xon;
    } casos[] = {
        {{{"bits_segundos_leitor", 19200}, {"bits_dados_leitor", 7}, {"Bits_Parada_leitor", 2}, {"Paridade_leitor", "Par"}, {"Controle_Fluxo_leitor", "Hardware"}},
         B19200, TDataBits::dbSeven, true, TParityBits::prEven, true, false},
        // Unknown speed and data bits keep the port's (as created: 9600, 8); "par" is not "Par".
        {{{"bits_segundos_leitor", 1200}, {"bits_dados_leitor", 9}, {"Bits_Parada_leitor", 0}, {"Paridade_leitor", "par"}, {"Controle_Fluxo_leitor", "Software"}},
         B9600, TDataBits::dbEight, true, TParityBits::prSpace, false, true},
        {{{"bits_segundos_leitor", 4800}, {"bits_dados_leitor", 5}, {"Bits_Parada_leitor", 1}, {"Paridade_leitor", "Ímpar"}, {"Controle_Fluxo_leitor", "Nenhum"}},
         B4800, TDataBits::dbFive, false, TParityBits::prOdd, false, false},
        // An unknown flow control keeps the form's CTS/RTS handshake.
        {{{"Paridade_leitor", "Marca"}, {"Controle_Fluxo_leitor", "RTS"}}, B9600, TDataBits::dbEight, false, TParityBits::prMark, true, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.v.value("Paridade_leitor").toString().toStdString());
        // The row must be stored before novo, since the form opens its port from it when shown.
        parametros(k.v);
        novo(1, 1, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // A fresh form each time: what an earlier row set does not carry over.
            EXPECT_TRUE(f->ComPortLeitor->Connected());
            // Read from the pseudo-terminal itself, so these checks see what reached the line and
            // not just what the component holds.
            const termios t = pty.settings();
            EXPECT_EQ(cfgetospeed(&t), k.velocidade);
            EXPECT_EQ((t.c_cflag & CSTOPB) != 0, k.duas);
            // A pseudo-terminal has no character framing: data bits and parity as the port holds them.
            EXPECT_EQ(f->ComPortLeitor->DataBits, k.bits);
            EXPECT_EQ(f->ComPortLeitor->Parity, k.paridade);
            // "Hardware" must set CRTSCTS alone, "Software" IXON alone and "Nenhum" neither.
            EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, k.rtscts);
            EXPECT_EQ((t.c_iflag & IXON) != 0, k.xon);
            EXPECT_TRUE(f->Controle<TComLed>("ComLedBB")->Lit());
            EXPECT_EQ(f->Controle<TLabel>("lblLeitorBB")->Caption(), "Leitor CodBar ativado");
            return mrCancel;
        });
        // The list is destroyed so the next pass starts from new forms; without the null the
        // global would point to freed memory.
        delete F_Titulo_Pagar;
        F_Titulo_Pagar = nullptr;
    }
}

TEST_F(Leitor, ACodeReadGoesToTheEntryOfThePayingBankAndPaymentForm)
{
    ASSERT_TRUE(pty.ok());
    titulo(1, {{"VALOR", 1000}});
    parametros({});
    // One code serves all the cases, so the entry that fills depends on the row's bank, payment
    // form and layout and not on the digits read.
    const QByteArray codigo = "00194123400000150000000001234567890123456789";
    struct Caso {
        int banco;
        const char *forma, *leiaute, *entrada;
    } casos[] = {{33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra"}, {33, "31", "", "edtCodBarSantander"},
                 {1, "11", "", "edtCodBarBB"},
                 {237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra"}, {237, "11", "", "ed_Codigo_Barra"},
                 {756, "30", "", "EdtCodBarraSicoob"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.entrada);
        novo(1, k.banco, k.forma, QString::fromLatin1(k.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            auto *e = f->Controle<QLineEdit>(QString::fromLatin1(k.entrada));
            // Leading blanks and the trailing space, tab and line end must be gone from the entry:
            // the comparison below is with the bare code.
            pty.write("  " + codigo + " \t\r\n");
            EXPECT_TRUE(waitFor([e, &codigo] { return e->text() == QString::fromLatin1(codigo); })) << e->text().toStdString();
            // Filling the entry neither checks nor cuts it.
            EXPECT_TRUE(f->MainTable->FieldByName("NOSSO_NUMERO")->IsNull());
            return mrCancel;
        });
    }
    // A paying bank without a tab: the reader says so and changes nothing.
    novo(1, 104, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Counted before the write, so the wait ends on a box raised by this reading and not by an
        // earlier one.
        const size_t caixas = dialogs->shown.size();
        pty.write(codigo + "\r\n");
        EXPECT_TRUE(waitFor([&] { return dialogs->shown.size() > caixas; }));
        EXPECT_EQ(dialogs->lastText(), "Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
        EXPECT_EQ(f->Controle<QLineEdit>("edtCodBarBB")->text(), "");
        return mrCancel;
    });
}

// The first half stores no parameters, so a dark reader is normal and no box may appear. The
// second half has a row whose port does not exist, which must be reported.
TEST_F(Leitor, WithoutParametersTheReaderIsSilentAndDarkAndABadPortIsReported)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 1, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
        EXPECT_FALSE(f->ComPortLeitor->Connected());
        // findChildren goes through nested widgets too, so the lamps on the tabs are included.
        for (TComLed *l : f->findChildren<TComLed *>())
            EXPECT_FALSE(l->Lit()) << l->objectName().toStdString();
        // The two labels have different idle texts, so neither can be checked with the other's
        // caption.
        EXPECT_EQ(f->Controle<TLabel>("lblLeitorPagfor")->Caption(), "Leitor CodBar desativado");
        EXPECT_EQ(f->Controle<TLabel>("lblLeitorBB")->Caption(), "Leitor CodBar");
        return mrCancel;
    });
    parametros({{"porta_leitor", "/dev/nao-existe-leitor"}});
    novo(1, 1, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // No box had been shown up to the end of the first form, so the last text comes from this
        // one.
        EXPECT_EQ(dialogs->lastText(), "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros "
                                       "ou no botão \"Leitor\" desta Tela!");
        EXPECT_FALSE(f->ComPortLeitor->Connected());
        return mrCancel;
    });
}

TEST_F(Leitor, SetupButtonAppliesTheDialogToTheOpenPortOnly)
{
    ASSERT_TRUE(pty.ok());
    titulo(1, {{"VALOR", 1000}});
    parametros({});
    novo(1, 1, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Queued while novo's own handler is running: B_LeitorClick opens a second modal form, and
        // this handler must be waiting before the click.
        modal->expect([](TForm *form) {
            auto *d = dynamic_cast<TComSetup *>(form);
            // EXPECT with an if, because ASSERT returns without a value and cannot stand in a
            // lambda that returns one.
            EXPECT_NE(d, nullptr);
            if (d)
                d->cbVelocidade->setCurrentText("38400");
            return mrOk;
        });
        f->B_LeitorClick();
        EXPECT_TRUE(f->ComPortLeitor->Connected());
        const termios t = pty.settings();
        EXPECT_EQ(cfgetospeed(&t), B38400);
        // The dialog's 38400 reaches the open port, but the stored row keeps 9600, so the next
        // form starts from 9600 again.
        EXPECT_EQ(hostScalar("SELECT bits_segundos_leitor FROM NOVRA_PCP.PARAMETRO_BALANCA").toInt(), 9600);
        return mrCancel;
    });
}

}  // namespace
