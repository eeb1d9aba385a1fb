#pragma once
// The comparison of an incoming invoice with its physical reception, per material of its items:
// the rows of NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA, also read by VALIDAR_NOTA.
#include <QString>
#include <QStringList>
#include <vector>

namespace oracle {
class Session;
}

namespace recepcao_fisica {

struct Linha {
    double codigoMaterial = 0;
    QString descricaoMaterial, unidadeEntrada;
    double tolerancia = 0;
    double qtdeNota = 0, pesoNota = 0, qtdeRecepcao = 0, pesoRecepcao = 0, qtdeRefaturamento = 0, pesoRefaturamento = 0;
    double ajusteEntrada = 0, ajusteEntradaPc = 0, ajusteSaida = 0, ajusteSaidaPc = 0, quantidadeSaida = 0, pesoSaida = 0;
    double qtdeComplemento = 0, pesoComplemento = 0, qtdeDevolucao = 0, pesoDevolucao = 0;
    double diferencaQtde = 0, diferencaPeso = 0, diferencaAjusteManual = 0;
    QString comoResolver;
};

// The table function's columns, in order.
QStringList colunas();
std::vector<Linha> divergenciaNota(oracle::Session &s, double nota);

}  // namespace recepcao_fisica
