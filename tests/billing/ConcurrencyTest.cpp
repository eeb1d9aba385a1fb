// Two workstations at once on one database: each scenario released from a barrier at the same
// moment and repeated 20 times. Two load lists billed at once get distinct note numbers; one load
// list billed at once is billed once, the other workstation getting the busy or the situation
// message with nothing written; one load list closed at once closes once; a lock wait ends within
// its bound with ORA-00054; two sessions' key-block reservations give no error and lose no key.
// The other workstation is a second login session of this process (the module has one database
// object a process): it runs the server routine, or the closing's lock and write, as a workstation
// does.
#include "Estacao.h"
#include "RomaneioFixture.h"
#include "layouts/NotaSaidaTexto.h"

#include <QElapsedTimer>

#include <barrier>
#include <cmath>
#include <functional>
#include <set>
#include <thread>

namespace {

constexpr int kVezes = 20;
const QString kOcupado = QStringLiteral("Registro em uso por outro usuário. Tente novamente.");
const QString kNaoApto = QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".");

// The user's text of a database error, as the error form shows it.
QString mensagemAoUsuario(const QString &erro)
{
    auto q = NovaConsulta(QStringLiteral("SELECT novra.pkg_erro.mensagem_erro(:m) FROM DUAL"));
    q->ParamByName(QStringLiteral("m"))->SetAsString(erro);
    q->Open();
    return q->Fields(0)->AsString();
}

class DuasEstacoes : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '1', ESPECIE = 'NFE', CONSULTA_SIT_CLIENTE_SEFAZ = 0",
                 "UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1",
                 // Notes of company 1 up to 300 issued before.
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SITUACAO) "
                 "VALUES (1, 300, '1', 'NFE', 1, 'I')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 300)",
             })
            host(QString::fromUtf8(sql));
    }

    // Load list `seq` ready to bill: two orders of client 10, one item each worth 100.00.
    void cargaApta(int seq)
    {
        romaneio(seq, 1, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QStringLiteral("LAC-1"));
        for (int p : {seq * 10 + 1, seq * 10 + 2})
            pedido(p, seq, QStringLiteral("A"), 10, 1, 10, QStringLiteral("EXPEDIDO"), QStringLiteral("1"));
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10 WHERE SEQUENCIAL_PEDIDO IN (%1, %2)").arg(seq * 10 + 1).arg(seq * 10 + 2));
    }

    int contagem(const QString &sql) { return hostScalar(sql).toInt(); }
    QList<int> numerosDe(int romaneio)
    {
        QList<int> n;
        for (const auto &row : host(QStringLiteral("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1 ORDER BY 1").arg(romaneio))
                                   .result.rows)
            n << row[0].toInt();
        return n;
    }
    static QString fatura(int romaneio) { return QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(%1); END;").arg(romaneio); }
};

TEST_F(DuasEstacoes, TwoLoadListsBilledAtOnceGetDistinctNumbers)
{
    Estacao a(database, QStringLiteral("ESTACAO_A")), b(database, QStringLiteral("ESTACAO_B"));
    int ultimo = 300;
    for (int vez = 0; vez < kVezes; ++vez) {
        SCOPED_TRACE(vez);
        const int r1 = 1000 + 2 * vez, r2 = r1 + 1;
        cargaApta(r1);
        cargaApta(r2);
        std::barrier largada(2);
        QString erroA, erroB;
        std::thread ta([&] {
            largada.arrive_and_wait();
            erroA = a.numaTransacao([&] { a.exec(fatura(r1)); });
        });
        std::thread tb([&] {
            largada.arrive_and_wait();
            erroB = b.numaTransacao([&] { b.exec(fatura(r2)); });
        });
        ta.join();
        tb.join();
        // The second waits for the first's numbering and then takes the numbers after it.
        EXPECT_EQ(erroA.toStdString(), "");
        EXPECT_EQ(erroB.toStdString(), "");
        QList<int> todos = numerosDe(r1) + numerosDe(r2);
        std::sort(todos.begin(), todos.end());
        EXPECT_EQ(todos, (QList<int>{ultimo + 1, ultimo + 2, ultimo + 3, ultimo + 4}));
        // Each load list's notes are its own run: one workstation numbered both of its notes.
        for (int r : {r1, r2}) {
            const QList<int> n = numerosDe(r);
            ASSERT_EQ(n.size(), 2);
            EXPECT_EQ(n[1], n[0] + 1);
        }
        ultimo += 4;
        EXPECT_EQ(contagem("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), ultimo);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA"), 1);
    }
    EXPECT_EQ(contagem("SELECT COUNT(DISTINCT SEQUENCIAL_NOTA_SAIDA) FROM NOVRA_MAT.NOTA_SAIDA"), 1 + 4 * kVezes);
    EXPECT_EQ(contagem("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.TITULO_RECEBER"), 4 * kVezes);
}

// The workspace's "&Faturar" and another workstation's billing of the same load list at once:
// one bills; the other answers busy, or sees the load list billed, and writes nothing.
TEST_F(DuasEstacoes, OneLoadListBilledAtOnceIsBilledOnce)
{
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    TF_Faturamento *f = abreWorkspace();
    f->cbAptosFaturar->SetChecked(true);
    int workspaceFaturou = 0, outraFaturou = 0;
    for (int vez = 0; vez < kVezes; ++vez) {
        SCOPED_TRACE(vez);
        const int r = 2000 + vez;
        cargaApta(r);
        f->Q_Romaneio->Close();
        f->Q_Romaneio->Open();
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", r));
        ASSERT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), QStringLiteral("A"));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
        f->Q_Romaneio->Post();
        const int notasAntes = contagem("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA");
        dialogs->shown.clear();
        dialogs->expect(IDYES);  // "Confirma a geração do Faturamento ?"
        std::barrier largada(2);
        QString erroB, erroWorkspace;
        int notasDeB = -1;
        std::thread tb([&] {
            largada.arrive_and_wait();
            // Started a little later at each round, so either side reaches the load list first.
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * (vez % 5)));
            erroB = b.numaTransacao([&] {
                b.exec(fatura(r));
                notasDeB = b.exec(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1").arg(r))
                               .result.rows.at(0).at(0).toInt();
            });
        });
        largada.arrive_and_wait();
        try {
            f->b_faturarClick(f->b_faturar);
        } catch (const EDatabaseError &e) {
            erroWorkspace = e.Message();
        }
        tb.join();

        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)), 2);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA"), notasAntes + 2);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                          "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                          "JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                          "WHERE N.SEQUENCIAL_ROMANEIO = %1")
                               .arg(r)),
                  2);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1 AND SITUACAO = 'F'").arg(r)), 2);
        EXPECT_FALSE(database.host().InTransaction());
        QStringList textos;
        for (const auto &d : dialogs->shown)
            textos << d.text;
        const bool concluido = textos.contains(QStringLiteral("Processamento Concluído!"));
        if (concluido) {
            // The other workstation was refused by the lock, or came after and found nothing to bill.
            ++workspaceFaturou;
            EXPECT_TRUE(erroWorkspace.isEmpty()) << erroWorkspace.toStdString();
            if (!erroB.isEmpty())
                EXPECT_EQ(mensagemAoUsuario(erroB).toStdString(), kOcupado.toStdString()) << erroB.toStdString();
        } else {
            ++outraFaturou;
            EXPECT_TRUE(erroB.isEmpty()) << erroB.toStdString();
            EXPECT_EQ(notasDeB, 2);
            // Busy while the other held the load list, or its situation read again after it billed.
            if (erroWorkspace.isEmpty())
                EXPECT_EQ(textos.value(textos.size() - 1).toStdString(), kNaoApto.toStdString()) << textos.join(QStringLiteral(" || ")).toStdString();
            else
                EXPECT_EQ(mensagemAoUsuario(erroWorkspace).toStdString(), kOcupado.toStdString()) << erroWorkspace.toStdString();
        }
    }
    EXPECT_EQ(workspaceFaturou + outraFaturou, kVezes);
}

// A lock held by another workstation is waited for within the session's bound, then ORA-00054:
// the billing's numbering and the form-number lock of the print layouts alike.
TEST_F(DuasEstacoes, ALockWaitEndsWithinItsBound)
{
    constexpr int kLimite = 150;
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    static_cast<oracle::Session &>(database.host().connection()).setLockWait(kLimite);
    for (int vez = 0; vez < kVezes; ++vez) {
        SCOPED_TRACE(vez);
        const int r1 = 3000 + 2 * vez, r2 = r1 + 1;
        cargaApta(r1);
        cargaApta(r2);
        // The other workstation bills r1 and holds its transaction open until told.
        std::barrier largada(2), fim(2);
        QString erroB;
        std::thread tb([&] {
            erroB = b.numaTransacao([&] {
                b.exec(fatura(r1));
                largada.arrive_and_wait();
                fim.arrive_and_wait();
            });
        });
        largada.arrive_and_wait();
        QElapsedTimer t;
        t.start();
        QString erro;
        TDatabase &h = database.host();
        h.StartTransaction();
        try {
            if (vez % 2 == 0)
                host(fatura(r2));
            else
                layout::ProximoNumeroFormulario(QStringLiteral("0000"), 1, true);
        } catch (const EDatabaseError &e) {
            erro = e.Message();
        }
        const qint64 esperou = t.elapsed();
        if (h.InTransaction())
            h.Rollback();
        fim.arrive_and_wait();
        tb.join();
        EXPECT_EQ(erroB.toStdString(), "");
        EXPECT_TRUE(erro.startsWith(QStringLiteral("ORA-00054"))) << erro.toStdString();
        EXPECT_EQ(mensagemAoUsuario(erro).toStdString(), kOcupado.toStdString());
        EXPECT_GE(esperou, kLimite - 20);
        EXPECT_LT(esperou, kLimite + 3000);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1").arg(r2)), 0);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1").arg(r1)), 2);
    }
}

// Undoing a billing while another workstation holds the load list is refused as busy and undoes
// nothing; once it is free the undo goes through.
TEST_F(DuasEstacoes, UndoingABillingAnotherWorkstationHoldsAnswersBusy)
{
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    static_cast<oracle::Session &>(database.host().connection()).setLockWait(150);
    cargaApta(4000);
    host(fatura(4000));
    ASSERT_EQ(numerosDe(4000).size(), 2);
    const QString desfaz = QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(4000); END;");
    std::barrier segura(2), solta(2);
    QString erroB;
    std::thread tb([&] {
        erroB = b.numaTransacao([&] {
            b.exec(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 4000 FOR UPDATE NOWAIT"));
            segura.arrive_and_wait();
            solta.arrive_and_wait();
        });
    });
    segura.arrive_and_wait();
    QString erro;
    try {
        host(desfaz);
    } catch (const EDatabaseError &e) {
        erro = e.Message();
    }
    solta.arrive_and_wait();
    tb.join();
    EXPECT_EQ(erroB.toStdString(), "");
    EXPECT_EQ(mensagemAoUsuario(erro).toStdString(), kOcupado.toStdString()) << erro.toStdString();
    EXPECT_EQ(numerosDe(4000), (QList<int>{301, 302}));
    EXPECT_EQ(contagem("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), 302);
    EXPECT_FALSE(database.host().InTransaction());
    host(desfaz);
    EXPECT_TRUE(numerosDe(4000).isEmpty());
    EXPECT_EQ(contagem("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), 300);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 4000 AND SITUACAO = 'A'"), 2);
}

// 2,000 reservations of blocks of billing keys from two sessions at once: none fails, every key
// is given once, and the sequence moved by exactly the blocks handed out.
TEST_F(DuasEstacoes, KeyBlockReservationsNeverFailNorLoseKeys)
{
    constexpr int kReservas = 1000, kPassos = 3;
    const QString seq = QStringLiteral("NOVRA_MAT.SQ_NOTA_SAIDA");
    Estacao a(database, QStringLiteral("ESTACAO_A")), b(database, QStringLiteral("ESTACAO_B"));
    const double antes = a.sessao().nextVal(seq);
    std::vector<double> deA, deB;
    QString erroA, erroB;
    std::barrier largada(2);
    auto reserva = [&](Estacao &e, std::vector<double> &valores, QString &erro) {
        largada.arrive_and_wait();
        try {
            for (int i = 0; i < kReservas; ++i) {
                const std::vector<oracle::Session::Steps> passos = e.sessao().nextVals({{seq, kPassos}});
                valores.insert(valores.end(), passos.front().values.begin(), passos.front().values.end());
            }
        } catch (const std::exception &x) {
            erro = QString::fromUtf8(x.what());
        }
    };
    std::thread ta([&] { reserva(a, deA, erroA); });
    std::thread tb([&] { reserva(b, deB, erroB); });
    ta.join();
    tb.join();
    EXPECT_EQ(erroA.toStdString(), "");
    EXPECT_EQ(erroB.toStdString(), "");
    std::set<double> todos(deA.begin(), deA.end());
    todos.insert(deB.begin(), deB.end());
    EXPECT_EQ(todos.size(), size_t(2 * kReservas * kPassos));
    // The sequence steps by 1,000: the blocks handed out are every step between before and after.
    const double depois = a.sessao().nextVal(seq);
    EXPECT_EQ(depois, antes + 1000.0 * (2 * kReservas * kPassos + 1));
    for (const double v : todos)
        EXPECT_EQ(std::fmod(v - antes, 1000.0), 0.0);
}

// The detail form's "&Fechar Romaneio" and another workstation's closing of the same load list
// at once: it closes once, with the seal of the one that closed it.
class FechamentoConcorrente : public RomaneioFixture {};

TEST_F(FechamentoConcorrente, OneLoadListClosedAtOnceClosesOnce)
{
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    int formFechou = 0, outraFechou = 0;
    for (int vez = 0; vez < kVezes; ++vez) {
        SCOPED_TRACE(vez);
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 100, QUANTIDADE_EXPEDIDO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 111");
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 10, QUANTIDADE_EXPEDIDO = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 121");
        host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL, DATA_LIBERACAO_FATURAMENTO = NULL, USUARIO_LIBERACAO_FATURAMENTO = NULL");
        const QString meu = QStringLiteral("F-%1").arg(vez), outro = QStringLiteral("B-%1").arg(vez);
        QString erroForm, resultadoB, recusa;
        bool fechou = false;
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            campo("NUMERO_LACRE")->SetAsString(meu);
            std::barrier largada(2);
            // The other workstation's closing: the row locked without waiting, its release read
            // again under the lock, then its seal and release stored.
            std::thread tb([&] {
                largada.arrive_and_wait();
                resultadoB = b.numaTransacao([&] {
                    b.exec(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1 FOR UPDATE NOWAIT"));
                    if (!b.exec(QStringLiteral("SELECT DATA_LIBERACAO_FATURAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"))
                             .result.rows.at(0).at(0).isNull())
                        throw Exception(QStringLiteral("fechado"));
                    b.exec(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = '%1', DATA_LIBERACAO_FATURAMENTO = SYSDATE, "
                                          "USUARIO_LIBERACAO_FATURAMENTO = USER WHERE SEQUENCIAL_ROMANEIO = 1")
                               .arg(outro));
                });
            });
            dialogs->expect(IDYES);  // "Deseja fechar o Romaneio? "
            largada.arrive_and_wait();
            try {
                d->btnEncerrarClick(d->btnEncerrar);
                fechou = true;
            } catch (const EAbort &) {
                recusa = dialogs->lastText();
            } catch (const EDatabaseError &e) {
                erroForm = e.Message();
            }
            tb.join();
        });
        const QString lacre = hostScalar("SELECT NUMERO_LACRE FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").toString();
        EXPECT_FALSE(hostScalar("SELECT DATA_LIBERACAO_FATURAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").isNull());
        if (fechou) {
            ++formFechou;
            EXPECT_EQ(lacre, meu);
            EXPECT_FALSE(resultadoB.isEmpty());  // refused: busy, or closed already
        } else {
            ++outraFechou;
            EXPECT_EQ(lacre, outro);
            EXPECT_EQ(resultadoB.toStdString(), "");
            if (erroForm.isEmpty())
                EXPECT_EQ(recusa.toStdString(), "Atenção! O romaneio foi alterado por outro usuário. Feche o romaneio e abra-o novamente.");
            else
                EXPECT_TRUE(erroForm.startsWith(QStringLiteral("ORA-00054"))) << erroForm.toStdString();
        }
        EXPECT_FALSE(database.host().InTransaction());
    }
    EXPECT_EQ(formFechou + outraFechou, kVezes);
}


// Two workstations typing the same load list's items: while the other workstation holds an item,
// the write waits within the session's bound and answers busy, and the typed row is kept; once
// the other's values are in, the credit checks weigh the increase over what the database holds,
// so neither the wait nor the other's typing turns into a refusal of credit.
class DigitacaoConcorrente : public RomaneioFixture {
protected:
    // Types a count and weight on an item and posts it: empty when written, else the credit box's
    // text or the user's text of the database error.
    QString digita(TF_Faturamento_Detalhe_Romaneio *d, int item, double quantidade, double peso)
    {
        TQuery *q = d->Q_Item_Pedido;
        EXPECT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        q->Edit();
        q->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(quantidade);
        q->FieldByName("QUANTIDADE_PESO")->SetAsFloat(peso);
        return posta(d);
    }
    // Posts the row in edit, with the same answer.
    QString posta(TF_Faturamento_Detalhe_Romaneio *d)
    {
        try {
            d->Q_Item_Pedido->Post();
        } catch (const EAbort &) {
            return dialogs->lastText();
        } catch (const EDatabaseError &e) {
            return mensagemAoUsuario(e.Message());
        }
        return QString();
    }
    double peso(int item)
    {
        return hostScalar(QStringLiteral("SELECT NVL(QUANTIDADE_PESO, 0) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item))
            .toDouble();
    }
};

TEST_F(DigitacaoConcorrente, AnItemTheOtherWorkstationHoldsAnswersBusyNotCredit)
{
    // 2000 of limit, 300 open in titles; orders 11 (100 ordered) and 12 (20 ordered).
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = NULL");
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    static_cast<oracle::Session &>(database.host().connection()).setLockWait(150);
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        const size_t caixas = dialogs->shown.size();
        // The other workstation writes 50 kg on item 111 and holds it.
        std::barrier segura(2), solta(2);
        QString erroB;
        std::thread tb([&] {
            erroB = b.numaTransacao([&] {
                b.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 50, QUANTIDADE_EXPEDIDO = 5, EXPEDIDO = 1 "
                                      "WHERE SEQUENCIAL_ITEM_PEDIDO = 111"));
                segura.arrive_and_wait();
                solta.arrive_and_wait();
            });
        });
        segura.arrive_and_wait();
        EXPECT_EQ(digita(d, 111, 10, 95).toStdString(), kOcupado.toStdString());
        solta.arrive_and_wait();
        tb.join();
        EXPECT_EQ(erroB.toStdString(), "");
        EXPECT_EQ(dialogs->shown.size(), caixas);  // no credit box
        EXPECT_EQ(peso(111), 50);
        // Nothing of the row was written: it stays in edit with what was typed, and another
        // item's write does not carry it along.
        TQuery *q = d->Q_Item_Pedido;
        EXPECT_EQ(q->State(), TDataSetState::dsEdit);
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), 111);
        EXPECT_EQ(q->FieldByName("QUANTIDADE_PESO")->AsFloat(), 95);
        q->Cancel();
        EXPECT_EQ(digita(d, 121, 4, 8).toStdString(), "");
        EXPECT_EQ(peso(111), 50);
        // Typed again once free: 95 kg raise the order by 450 over the other's 500, within the
        // 2000 - 300 - 516 available.
        EXPECT_EQ(digita(d, 111, 10, 95).toStdString(), "");
        EXPECT_EQ(peso(111), 95);
        EXPECT_EQ(dialogs->shown.size(), caixas);
        // The other workstation's 97 kg are in; the row here still shows 95. 99 kg raise the
        // order by 20, within the 2000 - 300 - 986 available.
        ASSERT_EQ(b.numaTransacao([&] {
                      b.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 97 WHERE SEQUENCIAL_ITEM_PEDIDO = 111"));
                  }).toStdString(),
                  "");
        EXPECT_EQ(digita(d, 111, 10, 99).toStdString(), "");
        EXPECT_EQ(peso(111), 99);
        EXPECT_EQ(dialogs->shown.size(), caixas);
        // A real excess is still refused: 190 kg raise it by 910 over the 694 available.
        EXPECT_EQ(digita(d, 111, 10, 190).toStdString(), "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        EXPECT_EQ(peso(111), 99);
        d->Q_Item_Pedido->Cancel();
    });
}

}  // namespace
